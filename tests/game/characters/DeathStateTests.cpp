/*
 * Checks the whole course of a character's death in one pass: entering the state, the delay, the
 * shrink and the destruction. The fixture builds a real navigation mesh because the state acts on
 * an agent that stands on one. Time moves in steps of 0.25 s, so the moments checked fall exactly
 * on frames. The animation is given a longer duration than the tween, which shows which of the two
 * ends the character.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/characters/DeathState.h"
#include "game/characters/StateMachineData.h"
#include "game/frame/AnimationsController.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// A state with no behaviour of its own, there to be left when death begins and to be refused
// afterwards.
struct Walking : State {
    using State::State;
};

// A character standing on a small built mesh, its agent stopped, with a model animator and a machine that
// holds a walking state and the death state.
class DeathStateTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the controller and the machine hold pointers to
    // objects in its scene.
    Engine engine;
    GameObject* character = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    std::unique_ptr<AnimationsController> controller;
    StateMachine machine;
    DeathStateData data;

    void SetUp() override {
        GameObject* floor = engine.scene().CreateGameObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the character
        // stands.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        floor->AddComponent<NavMeshSource>()->area = NavMeshArea::Walkable;
        ASSERT_TRUE(engine.scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>()->Build());
        character = engine.scene().CreateGameObject("Boss");
        agent = character->AddComponent<NavMeshAgent>();
        ASSERT_TRUE(agent->isOnNavMesh());
        // Stopped on purpose, so the test can see the death state clear the flag.
        agent->SetIsStopped(true);
        GameObject* model = engine.scene().CreateGameObject("Model");
        model->transform().SetParent(&character->transform(), false);
        animator = model->AddComponent<Animator>();
        controller = std::make_unique<AnimationsController>(animator);
        // The duration of 5 is longer than the tween's 2 s delay plus 1 s shrink, so destruction
        // at 3 s can only come from the tween.
        data.DeathAnimationsStateData = {"Die", 5};
        data.DeathAnimationsTweenData.AnimationDelay = 2;
        data.DeathAnimationsTweenData.AnimationDuration = 1;
        machine.AddState(std::make_unique<Walking>(&machine));
        machine.AddState(std::make_unique<DeathState>(&machine, data, agent, controller.get(), character));
        machine.SetState<Walking>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(0.25f);
    }
};

} // namespace

TEST_F(DeathStateTest, LetsTheAgentGoFiresTheTriggerShrinksFromItsOwnScaleAfterTheDelayAndDestroys) {
    // A scale other than 1 tells the two cases apart: halfway, a shrink from the character's own 2
    // gives 1, while one from a fixed 1 would give 0.5.
    character->transform().SetLocalScale(Vector3::one() * 2);
    Ref<GameObject> alive(character);
    machine.SetState<DeathState>();
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(agent->isStopped()) << "the stop flag is cleared before the agent is switched off";
    EXPECT_TRUE(animator->GetTrigger("Die"));

    Steps(8); // 2 s: the delay
    EXPECT_EQ(character->transform().localScale(), Vector3::one() * 2);
    Steps(2); // halfway through the shrink, from the character's own scale
    EXPECT_FLOAT_EQ(character->transform().localScale().x, 1.0f);
    // Now at 2.75 s, one frame before the end. The character must still exist, and the machine
    // must refuse to leave death.
    Steps(1);
    EXPECT_TRUE(alive);
    machine.SetState<Walking>();
    EXPECT_NE(dynamic_cast<DeathState*>(machine.CurrentState), nullptr) << "death is final";
    Steps(1); // 3 s
    EXPECT_FALSE(alive) << "destroyed when the shrink ends, not when the animation does";
}
