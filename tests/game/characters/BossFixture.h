/*
 * Writes a small set of game content to a folder, loads it, and starts an engine with a floor, a
 * garden centre and a spawn point. A test may then add boxes, calls `BuildMesh`, places plants and
 * a boss, and moves time on with `Step`, `Run` or `PressKey`. The remaining helpers read the
 * result: the boss's current state, its animator and the captured log lines. SetUp builds no
 * navigation mesh, so a test whose boss has to walk must call `BuildMesh` itself.
 */
#pragma once
// A boss kind of small content on a 40 x 40 built floor, with plants to hunt (kinds that do not grow by
// themselves, so their health stays where a test puts it), stepped by sixteenths of a second.

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLog.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/characters/BossBehaviour.h"
#include "game/characters/BossData.h"
#include "game/frame/StateMachine.h"
#include "game/economy/PlantData.h"
#include "game/garden/PlantSeedBase.h"
#include "tests/support/ContentFolder.h"

#include "tests/support/NavBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace boss_testing {

using namespace engine;
using namespace game;

// A power of two, so frame times add up without rounding: 16 steps are exactly 1 s, and the 0.5 s
// swing is 8.
constexpr float kDt = 1.0f / 16;

class BossFixture : public ::testing::Test {
public:
    // Declared before the engine, so it is destroyed after it: the folder outlives the objects
    // made from its content.
    testing_support::ContentFolder content;
    std::unique_ptr<Engine> engine;
    // This and the pointers below are borrowed, not owned. SetUp fills them again, so copies taken
    // before `Fresh` must not be used after it.
    const BossData* kind = nullptr;
    const PlantData* carrot = nullptr;
    GameObject* centre = nullptr;
    GameObject* spawn = nullptr;
    long long frame = 0;

    // Idle 1 s; walks at 4 m/s, stops within 1 m; searches 5 m on the plant and character layers every 2 s;
    // swings after 1 s for 0.5 s, 10 damage, with a sound; shrinks away 1 s after death, over 0.5 s.
    void SetUp() override {
        // The templates' "layer" entries and the "FindLayer" list below use names from this list;
        // renaming a layer means changing it in all of these places.
        content.Write("project.json", R"({"scenes": ["Main"],
            "layers": ["Default", "Ground", "Garden", "Plant", "Player", "Character"]})");
        content.Write("Audio/Swing.json", R"({"$type": "AudioClip", "length": 0.3})");
        // At 16 frames a second, the idle and attack delays of 1 s are 16 frames, a search comes
        // every 32, and full walking speed covers 4 / 16 = 0.25 m a frame. References to other
        // content leave out the ".json" of the file they name.
        content.Write("Data/States.json", R"({"$type": "BossStateMachineData",
            "IdleStateData": {"IdleAnimationStateData": {"StateName": "Idle"}, "AgentIdleDelay": 1},
            "MoveStateData": {"MoveStateAnimationData": {"StateName": "Walk"}, "AgentSpeed": 4,
                              "AgentAngularSpeed": 720, "AgentStoppingDistance": 1},
            "DeadStateData": {"DeathAnimationsStateData": {"StateName": "Die"},
                              "DeathAnimationsTweenData": {"AnimationDelay": 1, "AnimationDuration": 0.5}},
            "FindStateData": {"FindAnimationStateData": {"StateName": "Search"}, "FindRange": 5,
                              "FindLayer": ["Plant", "Character"], "RepeatFindDuration": 2},
            "BossAttackStateData": {"AttackAnimationStateData": {"StateName": "Attack", "StateDuration": 0.5},
                                    "Damage": 10, "AttackDelay": 1, "AttackClip": "Audio/Swing"},
            "BossDamagedData": {"DamageAnimationsStateData": {"StateName": "Hit"}}})");
        content.Write("Data/Boss.json", R"({"$type": "BossData", "StateMachineData": "Data/States",
            "HealthSettings": {"StartHealth": 50}, "BossTemplate": "Templates/Boss",
            "BossModel": "Templates/BossModel", "BossScale": 2})");
        // A "#" name points to an object inside the same template, "#Boss" being the root itself,
        // so a renamed child needs its reference renamed too. Nothing here plays on awake, so
        // sound and particles stay quiet until something starts them.
        content.Write("Templates/Boss.json", R"({"$template": {"name": "Boss", "layer": "Character",
            "components": [{"type": "CapsuleCollider"}, {"type": "AudioSource", "playOnAwake": false},
                {"type": "BossBehaviour", "hitEffect": "#Hit", "deathEffect": "#Death",
                 "bloodEffects": ["#BloodA", "#BloodB"], "attackSource": "#Boss"}],
            "children": [
                {"name": "Hit", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
                {"name": "Death", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
                {"name": "BloodA", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
                {"name": "BloodB", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]}})");
        content.Write("Templates/BossModel.json", R"({"$template": {"name": "BossModel",
            "components": [{"type": "Animator"}]}})");
        content.Write("Templates/PlantModel.json", R"({"$template": {"name": "PlantModel"}})");
        // The collider and the "Plant" layer match the boss's search, which looks on "Plant" and
        // "Character".
        content.Write("Templates/Plant.json", R"({"$template": {"name": "Plant", "layer": "Plant", "components": [
            {"type": "BoxCollider"},
            {"type": "PlantSeedBase", "modelParent": "#ModelParent", "spawnTweenData": {"AnimationDuration": 0.25}}],
            "children": [{"name": "ModelParent"}]}})");
        // The plant and its seed name each other, so both files have to be written before the
        // content is loaded.
        content.Write("Data/PlantsData/Carrot.json", R"({"$type": "PlantData", "HarvestType": "Harvestable",
            "PlantName": "Carrot", "PlantModel": "Templates/PlantModel", "PlantIcon": null,
            "PlantWeightRandomRange": [1, 2], "PlantCostPerKilo": 5, "GrowDuration": 100,
            "GrowDurationMultiplier": 0, "GrowScale": 1, "SeedData": "Data/SeedData/CarrotSeed",
            "ColliderCenter": [0, 0.5, 0], "ColliderSize": [0.6, 1, 0.6]})");
        content.Write("Data/SeedData/CarrotSeed.json", R"({"$type": "PlantSeedData", "SeedRarityType": "Common",
            "SeedCost": 5, "SeedName": "Carrot seed", "SeedImage": null, "PlantData": "Data/PlantsData/Carrot"})");
        content.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData",
            "SeedRarityTypeDictionary": {"Common": "#ffffff"},
            "SeedRarityTypeLocalizationDictionary": {"Common": "Common"}})");
        // Loading comes after the last write and before the first `Resources::Load`. The checks
        // stop SetUp here with the loader's own message, before `SpawnBoss` or `AddPlant` would
        // use a missing kind.
        ASSERT_TRUE(content.Load()) << content.ErrorText();
        kind = Resources::Load<BossData>("Data/Boss");
        carrot = Resources::Load<PlantData>("Data/PlantsData/Carrot");
        ASSERT_TRUE(kind && carrot);
        engine = std::make_unique<Engine>();
        // Centred half a metre down and 1 m thick, so its top lies at y = 0 and it reaches from
        // -20 to 20 in x and z.
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, NavMeshArea::Walkable);
        centre = scene().CreateGameObject("GardensCentre");
        spawn = scene().CreateGameObject("BossSpawnPoint");
    }

    // A fresh engine and content for the next case of a table.
    void Fresh() {
        // The old engine goes first: assigning the new one in SetUp would build it while the old
        // one still existed, and would reload the content under it.
        engine.reset();
        frame = 0;
        SetUp();
    }
    Scene& scene() { return engine->scene(); }
    GameObject* Box(const char* name, Vector3 center, Vector3 size, NavMeshArea area) {
        return testing_support::NavBox(scene(), name, center, size, area);
    }
    // Call it once the boxes of the level are in place, as the mesh is built from the scene at
    // that moment.
    void BuildMesh() {
        ASSERT_TRUE(scene().CreateGameObject("Level")->AddComponent<NavMeshSurface>()->Build());
    }
    // As the spawner makes one: under the spawn point, its model under it, then Setup.
    BossBehaviour* SpawnBoss(Vector3 at = {}) {
        // The spawn point moves before the boss is made under it, so the boss starts at `at`. The
        // model goes under the boss, where `Model` looks for it later.
        spawn->transform().SetPosition(at);
        auto* boss = scene().Instantiate<BossBehaviour>(*kind->BossTemplate, &spawn->transform());
        auto* model = scene().Instantiate<Animator>(*kind->BossModel, &boss->transform());
        boss->Setup(kind, &boss->transform(), model, &centre->transform());
        return boss;
    }
    // Planted and past nothing: `health` grow seconds in, standing still.
    PlantSeedBase* AddPlant(Vector3 at, float health) {
        auto* plant = scene().Instantiate<PlantSeedBase>(*Resources::LoadTemplate("Templates/Plant"));
        plant->transform().SetPosition(at);
        plant->Plant(carrot);
        plant->InitializeGrowTime(health);
        return plant;
    }
    // `frame` counts the step under way, so handlers inside it read its number.
    void Step() {
        ++frame;
        engine->Step(kDt);
    }
    // Frames for up to `seconds`, stopping early once `until` holds after a frame.
    void Run(float seconds, const std::function<bool()>& until = nullptr) {
        // Rounded to the nearest whole frame: 0.3 s is 4.8 and runs 5 frames, while 0.01 s is 0.16
        // and runs none, so `until` is not asked at all.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Step();
            // Asked after the step, so one frame passes even if the condition already held. The
            // caller is not told which way the run ended and has to check for itself.
            if (until && until()) return;
        }
    }
    // Pressed on one frame, released on the next (developer keys act on the release).
    void PressKey(const char* name) {
        // Both events go in before the first step, and the input spreads them over two frames.
        // That is why two steps follow, and `frame` goes up by 2.
        Input::InjectKeyDown(name);
        Input::InjectKeyUp(name);
        Step();
        Step();
    }
    // False before the boss has a state machine or a current state. A state derived from `S`
    // counts as `S`.
    template <class S> static bool In(const BossBehaviour* boss) {
        return boss->GetStateMachine() && dynamic_cast<S*>(boss->GetStateMachine()->CurrentState);
    }
    // Compares whole lines: text that only contains `line` is not counted.
    static int Count(const LogCapture& log, const std::string& line) {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [&](const LogLine& l) { return l.text == line; }));
    }
    // The boss template has no Animator of its own, so the one found is the model's.
    static Animator* Model(const BossBehaviour* boss) {
        return boss->gameObject().GetComponentInChildren<Animator>();
    }
};

} // namespace boss_testing
