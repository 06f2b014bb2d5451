// Collision queries: 10,000 ray casts against 100 or 1,000 static colliders (boxes, spheres and capsules
// scattered over a 100 m x 100 m level, some on a masked layer, some triggers), with the world following the
// transforms at every query (the default) and without; the same rays over a level ten times the area with
// 1,000 colliders at the density of the small one; overlap spheres and sphere checks; a character
// controller's moves.
//
// The fair pair for what the collider count costs is the one with rays from the middle 40 m x 40 m over
// the 100-collider level and over a 1,000-collider level whose middle 100 m x 100 m holds the same 100
// colliders (900 more around them at the same density): every ray ends over the floor and meets the same
// shapes in both, so the two differ only in how many colliders lie elsewhere. (Rays from all over the
// 100 m square partly run off the small level's floor, and in the same area ten times the colliders put
// ten times the shapes on a ray.)

#include "engine/physics/Physics.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include <cmath>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kRays = 10000;

struct Level {
    Engine engine;
    std::vector<Ray> rays;
    std::vector<Vector3> points;

    // Colliders over a square of `side` metres; the rays start over its middle `spread` x `spread` metres.
    // The first `middle` colliders (the floor among them) lie over the middle 100 m x 100 m just as the
    // colliders of a 100 m level with that many do, and the rest around it.
    explicit Level(int colliders, float side = 100, float spread = 100, int middle = 0) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-side / 2, side / 2), size(0.3f, 3), unit(-1, 1);
        std::uniform_real_distribution<float> inMiddle(-50, 50);
        GameObject* floor = engine.scene().CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({side, 1, side});
        for (int i = 1; i < colliders; ++i) {
            GameObject* go = engine.scene().CreateGameObject("C");
            go->SetLayer(i % 4);
            if (i < middle) {
                go->transform().SetPosition({inMiddle(rng), size(rng), inMiddle(rng)});
            } else {
                float x, z;
                do {
                    x = xz(rng);
                    z = xz(rng);
                } while (middle > 0 && std::fabs(x) < 50 && std::fabs(z) < 50);
                go->transform().SetPosition({x, size(rng), z});
            }
            go->transform().SetEulerAngles({0, 360 * unit(rng), 0});
            Collider* c;
            switch (i % 3) {
            case 0:
                c = go->AddComponent<BoxCollider>();
                static_cast<BoxCollider*>(c)->SetSize({size(rng), size(rng), size(rng)});
                break;
            case 1:
                c = go->AddComponent<SphereCollider>();
                static_cast<SphereCollider*>(c)->SetRadius(size(rng) * 0.5f);
                break;
            default:
                c = go->AddComponent<CapsuleCollider>();
                static_cast<CapsuleCollider*>(c)->SetRadius(size(rng) * 0.3f);
                break;
            }
            c->SetIsTrigger(i % 10 == 0);
        }
        // The same rays whatever the level.
        rng.seed(11);
        xz = std::uniform_real_distribution<float>(-spread / 2, spread / 2);
        for (int i = 0; i < kRays; ++i) {
            // From a camera-like height toward the ground ahead, as the tap tools cast.
            Vector3 origin{xz(rng), 8, xz(rng)};
            Vector3 dir = Vector3{unit(rng), -1.0f + 0.5f * unit(rng), unit(rng)}.Normalized();
            rays.push_back({origin, dir});
            points.push_back({xz(rng), 1, xz(rng)});
        }
        engine.Step(0.02f); // one fixed step: the world settles
    }
};

Level& TheLevel() {
    static Level level(1000);
    return level;
}

void BM_Raycast10k(benchmark::State& state) {
    // Its own level, current while it lives.
    Level level(static_cast<int>(state.range(0)), static_cast<float>(state.range(2)),
                static_cast<float>(state.range(3)), static_cast<int>(state.range(4)));
    Physics::autoSyncTransforms = state.range(1) != 0;
    const int mask = ~(1 << 3); // one layer in four masked out
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : level.rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r, hit, 30, mask, QueryTriggerInteraction::Ignore);
        }
        benchmark::DoNotOptimize(hits);
    }
    Physics::autoSyncTransforms = true;
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast10k)
    ->ArgNames({"colliders", "autoSync", "side", "spread", "middle"})
    ->Args({100, 1, 100, 100, 0})
    ->Args({1000, 1, 100, 100, 0})
    ->Args({1000, 0, 100, 100, 0})
    ->Args({1000, 1, 316, 100, 0})
    ->Args({100, 1, 100, 40, 0})
    ->Args({1000, 1, 316, 40, 100})
    ->Unit(benchmark::kMillisecond);

void BM_OverlapSphere10kAgainst1k(benchmark::State& state) {
    Level& level = TheLevel();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (Vector3 p : level.points)
            found += Physics::OverlapSphere(p, 2.0f).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_OverlapSphere10kAgainst1k)->Unit(benchmark::kMillisecond);

// The avatar's ground check, once a frame: a small sphere at the feet, triggers ignored.
void BM_CheckSphere10kAgainst1k(benchmark::State& state) {
    Level& level = TheLevel();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (Vector3 p : level.points)
            found += Physics::CheckSphere({p.x, 0.1f, p.z}, 0.28f, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_CheckSphere10kAgainst1k)->Unit(benchmark::kMillisecond);

// One avatar walking in a circle through the level, one Move per frame.
void BM_CharacterMove(benchmark::State& state) {
    Level& level = TheLevel();
    GameObject* go = level.engine.scene().CreateGameObject("Player");
    go->transform().SetPosition({0, 0, 0});
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter({0, 0.93f, 0});
    cc->SetRadius(0.28f);
    cc->SetHeight(1.8f);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        cc->Move({std::sin(angle) * 0.05f, -0.04f, std::cos(angle) * 0.05f});
    }
    Destroy(go);
    level.engine.Step(0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

} // namespace
