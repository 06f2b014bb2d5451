/*
 * Supplies defender tests with content, a level and ways to watch a defender's states. SetUp
 * writes and loads the files, then lays the floor and builds its mesh; after that Hire, PlantKale
 * and Boss can place objects. StateOf turns the machine's current state into a short name, and
 * HireUntil and Cycle run frames on the basis of that name. The constants repeat numbers from the
 * JSON, so both have to be changed together.
 */
#pragma once
// A small level for the defenders: a floor with its navigation mesh, a plant kind that ripens in 10 s, a
// defender kind (its states' records, template and model) and a stand-in boss.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/characters/AttackState.h"
#include "game/characters/DeathState.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/DefenderData.h"
#include "game/characters/FindPlantsState.h"
#include "game/characters/FollowPlantState.h"
#include "game/characters/GrowPlantState.h"
#include "game/characters/IdleState.h"
#include "game/characters/MoveState.h"
#include "game/frame/StateMachine.h"
#include "game/economy/PlantData.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/engine/navigation/NavigationFixture.h"
#include "tests/support/ContentFolder.h"

namespace defender_testing {

using namespace engine;
using namespace game;

// What a boss is to a defender: something to chase and hit that dies once.
class StandInBoss : public Component, public IAttackable {
public:
    float health = 100;
    // The frame number of each hit, so a test can tell when strikes landed and not only how many
    // there were.
    std::vector<long long> hitFrames;

    // Health may fall below zero and does not lead to death here; a test calls Dead itself when
    // the boss should die.
    void ApplyDamage(float damage) override {
        health -= damage;
        hitFrames.push_back(Time::frameCount());
        Raise(OnDamage);
    }
    void Dead() override {
        // The flag is set before the event is raised, so a listener that calls Dead again does not
        // raise it twice.
        if (dead) return;
        dead = true;
        Raise(OnDead);
    }
    bool IsDead() const override { return dead; }
    Transform* GetTransform() override { return &transform(); }
    float GetStartHealth() const override { return 100; }
    float GetCurrentHealth() const override { return health; }

private:
    bool dead = false;
};

class DefenderFixture : public nav_test::NavigationFixture {
protected:
    testing_support::ContentFolder content;
    const DefenderData* kind = nullptr;
    const PlantData* kale = nullptr;

    // Tuning the tests read: the search takes 0.5 s, an idle defender waits 1 s, a strike starts after 1 s in
    // reach and lands 0.5 s later, a tended plant grows at 3 times its speed.
    static constexpr float kSearch = 0.5f, kIdle = 1, kAttackDelay = 1, kStrike = 0.5f, kGrowMultiplier = 3;

    void SetUp() override {
        // Reached through its own method because the content tests write the same files again
        // between loads.
        WriteContent();
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        kind = Resources::Load<DefenderData>("Data/Defender/Guard");
        kale = Resources::Load<PlantData>("Data/PlantsData/Kale");
        // Seeded before the level is built, so random choices made from here on repeat from run to
        // run.
        Random::InitState(11);
        Floor(40, 40);
        Build();
    }
    void WriteContent() {
        // The layer names are used again below: plants are on Plant, the one layer the defender
        // searches, and the defender is on Character.
        content.Write("project.json", R"({"scenes": ["Main"],
            "layers": ["Default", "Ground", "Garden", "Plant", "Player", "Character"]})");
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant", "layer": "Plant", "components": [
            {"type": "BoxCollider"}, {"type": "PlantSeedBase", "modelParent": "#ModelParent",
             "spawnTweenData": {"AnimationDuration": 0.1}}], "children": [{"name": "ModelParent"}]}})");
        content.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
        // The kale grows for 10 s. PlantKale starts it at 2 by default, which leaves 8 s at its
        // own speed or about 2.7 s when tended at 3 times that.
        content.Write("Data/PlantsData/Kale.json", R"({"$type": "PlantData", "HarvestType": "Harvestable",
            "PlantName": "Kale", "PlantModel": "Templates/Model", "PlantIcon": null, "PlantWeightRandomRange": [1, 2],
            "PlantCostPerKilo": 3, "GrowDuration": 10, "GrowScale": 1, "SeedData": "Data/SeedData/KaleSeed",
            "ColliderCenter": [0, 0.5, 0], "ColliderSize": [0.6, 1, 0.6]})");
        content.Write("Data/SeedData/KaleSeed.json", R"({"$type": "PlantSeedData", "SeedRarityType": "Common",
            "SeedCost": 1, "SeedName": "Kale seed", "SeedImage": null, "PlantData": "Data/PlantsData/Kale"})");
        content.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData",
            "SeedRarityTypeDictionary": {"Common": "#ffffff"}, "SeedRarityTypeLocalizationDictionary": {"Common": "Common"}})");
        content.Write("Audio/Strike.json", R"({"$type": "AudioClip", "file": "Audio/Strike.wav", "length": 0.2})");
        // These values have to agree with the constants above: AgentIdleDelay with kIdle, the
        // Search duration with kSearch, AttackDelay with kAttackDelay, the Strike duration with
        // kStrike and GrowMultiplier with kGrowMultiplier. Nothing checks this, so a change on one
        // side only makes the tests wait for the wrong time. The random distance has 1 at both
        // ends, which fixes its length.
        content.Write("Data/Defender/States.json", R"({"$type": "StateMachineData",
            "IdleStateData": {"IdleAnimationStateData": {"StateName": "Idle"}, "AgentIdleDelay": 1},
            "MoveStateData": {"MoveStateAnimationData": {"StateName": "Walk"}, "AgentSpeed": 4, "AgentAngularSpeed": 720,
                "AgentStoppingDistance": 0.6, "Acceleration": 20, "AgentMaxRandomDistance": [1, 1]},
            "AttackStateData": {"AttackAnimationStateData": {"StateName": "Strike", "StateDuration": 0.5},
                "AttackDelay": 1, "Damage": 3, "AttackClips": ["Audio/Strike"]},
            "DeadStateData": {"DeathAnimationsStateData": {"StateName": "Die"},
                "DeathAnimationsTweenData": {"AnimationDuration": 0.5}},
            "FindPlantsStateData": {"FindPlantsAnimationStateData": {"StateName": "Search", "StateDuration": 0.5},
                "FindRange": 6, "FindLayer": ["Plant"]},
            "GrowPlantStateData": {"GrowPlantAnimationStateData": {"StateName": "Watering"}, "GrowMultiplier": 3}})");
        // The effects do not play on awake, so a test that finds one playing knows the defender
        // started it. Their child names are also used for lookups by the tests.
        content.Write("Templates/Defender.json", R"({"$template": {"name": "Defender", "layer": "Character",
            "components": [{"type": "CapsuleCollider"},
                {"type": "DefenderBehaviour", "attackEffect": "#Attack", "deadEffect": "#Dead",
                 "hitEffect": ["#Hit"], "attackSource": "#Source"}],
            "children": [
                {"name": "Attack", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                {"name": "Dead", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                {"name": "Hit", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                {"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}})");
        content.Write("Templates/DefenderModel.json",
                      R"({"$template": {"name": "DefenderModel", "components": [{"type": "Animator"}]}})");
        // MaxDefenderCount is left out, and the content still loads without it.
        content.Write("Data/Defender/Guard.json", R"({"$type": "DefenderData", "StateMachineData": "Data/Defender/States",
            "HealthSettings": {"StartHealth": 10}, "DefenderTemplate": "Templates/Defender",
            "DefenderModel": "Templates/DefenderModel", "DefenderName": "Guard", "DefenderCost": 25})");
    }
    // A fresh engine and level, for the next case of a table.
    void NewLevel() {
        // The loaded content stays, so `kind` and `kale` remain in use. Pointers to defenders,
        // plants or bosses of the previous case must not be used after this.
        NewEngine();
        Floor(40, 40);
        Build();
    }
    // The engine is inherited and would otherwise be destroyed after this class's content folder.
    void TearDown() override { _engine.reset(); }

    // The defender is placed before Setup, so its states begin from the right position. The model
    // becomes its child, which is how ModelOf finds it.
    DefenderBehaviour* Hire(Vector3 at) {
        auto* defender = Instantiate<DefenderBehaviour>(*kind->DefenderTemplate);
        defender->transform().SetPosition(at);
        auto* model = Instantiate<Animator>(*kind->DefenderModel, &defender->transform());
        defender->Setup(kind, &defender->transform(), model, nullptr);
        return defender;
    }
    // Hired, and run until it is in `state` (a failure when it never gets there).
    DefenderBehaviour* HireUntil(Vector3 at, const std::string& state) {
        DefenderBehaviour* defender = Hire(at);
        // The run goes on while the condition is true, for 6 s at most. The check after it is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        Run(6, [&] { return StateOf(defender) != state; });
        EXPECT_EQ(StateOf(defender), state);
        return defender;
    }
    // A kale this many grow seconds in, growing once its 0.1 s scale-in is over.
    PlantSeedBase* PlantKale(Vector3 at, float growSeconds = 2) {
        auto* plant = Instantiate<PlantSeedBase>(*Resources::LoadTemplate("Templates/Plant"));
        plant->transform().SetPosition(at);
        plant->Plant(kale);
        plant->InitializeGrowTime(growSeconds);
        return plant;
    }
    // The boss has a position and the attackable component but no agent, so it stays where a test
    // puts it.
    StandInBoss* Boss(Vector3 at) {
        GameObject* boss = scene().CreateGameObject("Boss");
        boss->transform().SetPosition(at);
        return boss->AddComponent<StandInBoss>();
    }

    static std::string StateOf(const DefenderBehaviour* defender) {
        const State* s = defender->GetStateMachine()->CurrentState;
        // The first match wins, so a state type derived from another one in this list has to be
        // tested before its base. With no current state all the casts give null and the result is
        // "none".
        if (dynamic_cast<const MoveState*>(s)) return "Move";
        if (dynamic_cast<const FindPlantsState*>(s)) return "Find";
        if (dynamic_cast<const FollowPlantState*>(s)) return "Follow";
        if (dynamic_cast<const GrowPlantState*>(s)) return "Grow";
        if (dynamic_cast<const IdleState*>(s)) return "Idle";
        if (dynamic_cast<const AttackState*>(s)) return "Attack";
        if (dynamic_cast<const DeathState*>(s)) return "Death";
        return "none";
    }
    static Animator* ModelOf(const DefenderBehaviour* defender) {
        return defender->gameObject().GetComponentInChildren<Animator>();
    }
    // Frames for up to `seconds`, noting each state the defender enters; stops early once `last` is entered.
    std::vector<std::string> Cycle(DefenderBehaviour* defender, float seconds, const std::string& last = "") {
        // The list begins with the state at the time of the call, so it is never empty and back()
        // is valid.
        std::vector<std::string> seen{StateOf(defender)};
        Run(seconds, [&] {
            std::string now = StateOf(defender);
            // States are compared once per check. A state that is entered and left between two
            // checks is not noted, and neither is entering the same state again.
            if (now != seen.back()) seen.push_back(now);
            // The size test lets a cycle return to its start: a defender that is idle now, with
            // "Idle" as `last`, runs on until it has left and come back, for example Idle, Move,
            // Idle.
            return now != last || seen.size() == 1;
        });
        return seen;
    }
};

} // namespace defender_testing
