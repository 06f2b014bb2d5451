#pragma once
// Small levels for the navigation tests: an engine, a floor, boxes, a surface and agents.
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"

#include "tests/support/NavBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace nav_test {

using namespace engine;

class NavigationFixture : public ::testing::Test {
public:
    static constexpr float kDt = 0.02f;

    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    NavMeshSurface* surface = nullptr;

    Engine& engine() { return *_engine; }
    Scene& scene() { return _engine->scene(); }
    // A fresh engine for the next case of a table.
    void NewEngine() {
        surface = nullptr;
        _engine.reset();
        _engine = std::make_unique<Engine>();
    }

    // A flagged box collider.
    GameObject* Box(const char* name, Vector3 center, Vector3 size, NavMeshArea area) {
        return testing_support::NavBox(scene(), name, center, size, area);
    }
    // Walkable ground whose top is at y = 0, centred on the origin.
    GameObject* Floor(float width = 20, float depth = 20, Vector3 center = {}) {
        return Box("Floor", center + Vector3{0, -0.5f, 0}, {width, 1, depth}, NavMeshArea::Walkable);
    }
    // An obstacle standing on the floor.
    GameObject* Obstacle(Vector3 footCenter, Vector3 size) {
        return Box("Obstacle", footCenter + Vector3{0, size.y * 0.5f, 0}, size, NavMeshArea::Obstacle);
    }
    void Build() {
        if (!surface) surface = scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface->Build());
    }
    // Frames until the surface's background build is in, however slow the machine: a build that never
    // ends is caught by the test's own timeout, not by a guess at how long a loaded machine may take.
    void WaitForBuild() {
        while (surface->IsBuilding()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine().Step(kDt);
        }
    }
    NavMeshAgent* Agent(const char* name, Vector3 feet) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform().SetPosition(feet);
        return go->AddComponent<NavMeshAgent>();
    }
    // Frames of kDt for up to `seconds`; `each` runs after every frame and may end the run by returning
    // false.
    void Run(
        float seconds, const std::function<bool()>& each = [] { return true; }) {
        int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine().Step(kDt);
            if (!each()) return;
        }
    }
};

// Horizontal distance: the mesh floats a voxel or so above the ground it was built from.
inline float Flat(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}
inline bool InsideFootprint(Vector3 p, Vector3 center, Vector3 size) {
    return std::abs(p.x - center.x) < size.x * 0.5f && std::abs(p.z - center.z) < size.z * 0.5f;
}

} // namespace nav_test
