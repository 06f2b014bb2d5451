#pragma once
// A small world for the collision tests: an engine and helpers that put colliders in it.
#include "engine/Engine.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <memory>

namespace physics_test {

using namespace engine;

class PhysicsFixture : public ::testing::Test {
public:
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    Engine& engine() { return *_engine; }
    // A fresh engine (and so a fresh collision world) for the next case of a table.
    void NewEngine() {
        _engine.reset();
        _engine = std::make_unique<Engine>();
    }

    void SetUp() override { LayerMask::SetLayers({"Default", "Ground", "Plants", "Player"}); }
    void TearDown() override { LayerMask::SetLayers({"Default"}); }

    GameObject* Object(const char* name, Vector3 position, const char* layer = "Default") {
        GameObject* go = engine().scene().CreateGameObject(name);
        go->transform().SetPosition(position);
        go->SetLayer(LayerMask::NameToLayer(layer));
        return go;
    }
    BoxCollider* Box(const char* name, Vector3 center, Vector3 size, const char* layer = "Default",
                     bool trigger = false, Vector3 euler = {}) {
        GameObject* go = Object(name, center, layer);
        go->transform().SetEulerAngles(euler);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    CharacterController* Capsule(const char* name, Vector3 feet) {
        GameObject* go = Object(name, feet, "Player");
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0}); // feet at the transform's position
        cc->SetRadius(0.5f);
        cc->SetHeight(2.0f);
        cc->SetSkinWidth(0.02f);
        return cc;
    }
};

} // namespace physics_test
