// Navigation costs on a 100 m x 100 m level with 50 obstacles: building its mesh, moving 100 agents one
// frame, and 1,000 path queries.
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// A point on the level away from the obstacles' rows.
Vector3 OpenPoint(int i) {
    return {-45.0f + static_cast<float>((i * 37) % 91), 0, -45.0f + 10.0f * static_cast<float>(i % 10)};
}

struct Level {
    Engine engine;
    NavMeshSurface* surface = nullptr;

    Level() {
        Scene& scene = engine.scene();
        GameObject* ground = scene.CreateGameObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        ground->AddComponent<NavMeshSource>();
        // Fifty 2 x 2 x 3 m blocks on a staggered grid between the open rows.
        for (int i = 0; i < 50; ++i) {
            float x = -40.0f + 10.0f * static_cast<float>(i % 10) + ((i / 10) % 2 ? 5.0f : 0.0f);
            float z = -40.0f + 20.0f * static_cast<float>(i / 10) - 5.0f;
            GameObject* block = scene.CreateGameObject("Block");
            block->transform().SetPosition({x, 1.5f, z});
            block->transform().SetEulerAngles({0, 15.0f * static_cast<float>(i), 0});
            block->AddComponent<BoxCollider>()->SetSize({2, 3, 2});
            block->AddComponent<NavMeshSource>()->area = NavMeshArea::Obstacle;
        }
        surface = scene.CreateGameObject("Level")->AddComponent<NavMeshSurface>();
    }
};

void BM_BuildLevelMesh(benchmark::State& state) {
    Level level;
    for (auto _ : state)
        if (!level.surface->Build()) state.SkipWithError("build failed");
    state.counters["polygons"] = level.surface->polygonCount();
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

void BM_HundredAgentsStepOneFrame(benchmark::State& state) {
    Level level;
    level.surface->Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = level.engine.scene().CreateGameObject("Agent");
        go->transform().SetPosition(OpenPoint(i));
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(OpenPoint(i + 50));
    }
    level.engine.Step(1.0f / 90);
    int next = 0;
    for (auto _ : state) {
        level.engine.Step(1.0f / 90);
        // An agent that has arrived gets a new errand, so the frame keeps measuring walking agents.
        for (NavMeshAgent* a : agents)
            if (a->velocity() == Vector3::zero()) a->SetDestination(OpenPoint(next++));
    }
}
BENCHMARK(BM_HundredAgentsStepOneFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandPathQueries(benchmark::State& state) {
    Level level;
    level.surface->Build();
    NavMeshPath path;
    std::size_t corners = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            NavMesh::CalculatePath(OpenPoint(i), OpenPoint(i * 7 + 3), path);
            corners += path.corners().size();
        }
    benchmark::DoNotOptimize(corners);
}
BENCHMARK(BM_ThousandPathQueries)->Unit(benchmark::kMillisecond);

} // namespace
