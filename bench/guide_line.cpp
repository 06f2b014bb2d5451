// The guide line's frame: a path query across a level with a wall in the way, the spline through its corners
// and the line's points, as the tutorial asks for it each frame while the line shows.
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/tutorial/PathDraw.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace engine;

namespace {

void Box(Scene& scene, Vector3 center, Vector3 size, NavMeshArea area) {
    GameObject* go = scene.CreateGameObject("Box");
    go->transform().SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<NavMeshSource>()->area = area;
}

void BM_GuideLineTick(benchmark::State& state) {
    std::vector<std::string> errors;
    if (!ContentDatabase::Instance().Loaded() && !ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) {
        state.SkipWithError("content does not load");
        return;
    }
    Engine engine;
    Box(engine.scene(), {0, -0.5f, 0}, {60, 1, 60}, NavMeshArea::Walkable);
    // Two walls to walk round: the path has several corners.
    Box(engine.scene(), {-4, 1, 0}, {16, 2, 1}, NavMeshArea::Obstacle);
    Box(engine.scene(), {6, 1, 8}, {16, 2, 1}, NavMeshArea::Obstacle);
    if (!engine.scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>()->Build()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    game::PathDrawSettings settings;
    settings.LineRenderer = TemplateRef<LineRenderer>(Resources::LoadTemplate("Templates/Tutorial/GuideLine"));
    settings.MaterialOffsetMultiplier = 1;
    game::PathDraw guide(settings);
    Transform* player = &engine.scene().CreateGameObject("Player")->transform();
    Transform* marker = &engine.scene().CreateGameObject("Marker")->transform();
    player->SetPosition({0, 0, -10});
    marker->SetPosition({0, 0, 20});
    guide.InitializePoints(player, marker);
    guide.ActivateLine();
    guide.Tick();
    const double heapBefore = static_cast<double>(mallinfo2().uordblks);
    for (auto _ : state) {
        guide.Tick();
        benchmark::DoNotOptimize(guide.Line()->positionCount());
    }
    state.counters["points"] = guide.Line()->positionCount();
    state.counters["heap bytes grown"] = static_cast<double>(mallinfo2().uordblks) - heapBefore;
}
BENCHMARK(BM_GuideLineTick);

} // namespace
