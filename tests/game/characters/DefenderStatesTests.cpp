// The defender's cycle on a real navigation mesh: walking, searching, following and tending a plant,
// waiting, fighting a boss, and the plant and target events that reach it.
#include "engine/audio/AudioLog.h"
#include "engine/animation/AnimatorLog.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AgentArrival.h"
#include "game/characters/DefenderAttack.h"
#include "game/characters/DefenderPlantsFinder.h"
#include "tests/game/characters/DefenderFixture.h"

using namespace defender_testing;

namespace {

using Strings = std::vector<std::string>;

class DefenderStatesTest : public DefenderFixture {};

} // namespace

// Each case follows one whole round, from the Move a new defender starts in to the next Move.
// Without a plant to tend, the round goes straight from Find to Idle.
TEST_F(DefenderStatesTest, CycleOfWalkingSearchingFollowingTendingAndWaiting) {
    struct Case {
        const char* what;
        // Makes the plants; returns those the player waters once they grow.
        std::function<std::vector<PlantSeedBase*>()> plants;
        Strings states;
    } cases[] = {
        {"a growing plant in range", [this] { PlantKale({3, 0, 0}); return std::vector<PlantSeedBase*>{}; },
         {"Move", "Find", "Follow", "Grow", "Idle", "Move"}},
        {"no plant in range", [this] { PlantKale({15, 0, 0}); return std::vector<PlantSeedBase*>{}; }, {"Move", "Find", "Idle", "Move"}},
        {"a ripe plant and a watered one",
         [this] {
             // Both plants stand 3 away, as near as the growing one that is accepted in the first
             // case, so it is their condition and not the distance that rules them out. This one
             // is ripe; the other is handed back to be watered by the player.
             PlantKale({3, 0, 0}, 10);
             return std::vector{PlantKale({-3, 0, 0})};
         },
         {"Move", "Find", "Idle", "Move"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level per case, or the plants of the case before would still be found.
        NewLevel();
        std::vector<PlantSeedBase*> watered = c.plants();
        Run(0.2f); // past the scale-ins
        // Done before the hire, so the search already meets a plant that the player waters.
        for (PlantSeedBase* plant : watered) plant->OnPlayerGrow(1);
        DefenderBehaviour* defender = Hire({0, 0, 0});
        EXPECT_EQ(Cycle(defender, 12, "Move"), c.states);
    }
}

TEST_F(DefenderStatesTest, TendingGivesThePlantItsMultiplierUntilItRipensThenItsOwnSpeedBack) {
    PlantSeedBase* plant = PlantKale({3, 0, 0});
    DefenderBehaviour* defender = HireUntil({0, 0, 0}, "Grow");
    Animator* model = ModelOf(defender);
    EXPECT_TRUE(DefenderPlantsFinder::IsTended(plant));
    // The stopping distance of 0.6, with 0.05 of slack for the last step of the walk.
    EXPECT_LE(Vector3::Distance(defender->transform().position(), plant->transform().position()), 0.6f + 0.05f);
    EXPECT_TRUE(defender->GetAgent()->isStopped());
    EXPECT_FALSE(model->GetBool("Walk"));

    // The watering pose and the plant's watering flag are read one frame after Grow is entered.
    engine().Step(kDt);
    EXPECT_TRUE(model->GetBool("Watering"));
    EXPECT_TRUE(plant->IsWatering());
    // Read after that frame, so the step measured next runs wholly at the multiplier. At the
    // plant's own speed it would add just kDt.
    float before = plant->GetGrowTime();
    engine().Step(kDt);
    EXPECT_NEAR(plant->GetGrowTime() - before, kDt * kGrowMultiplier, 1e-4f) << "the defender's multiplier";

    // The condition given to Run says whether to go on: this runs while the defender tends, for 6
    // s at most.
    Run(6, [&] { return StateOf(defender) == "Grow"; });
    EXPECT_EQ(StateOf(defender), "Idle") << "the plant ripened";
    EXPECT_TRUE(plant->IsReadyToHarvest());
    EXPECT_FALSE(plant->IsWatering());
    EXPECT_FALSE(model->GetBool("Watering"));
    EXPECT_FALSE(DefenderPlantsFinder::IsTended(plant));
}

// The plant 5 away is made before the one 2 away, so choosing by distance and choosing by order
// give different answers.
TEST_F(DefenderStatesTest, OfSeveralPlantsInRangeTheQueryOrderWinsAndATendedOneIsSkipped) {
    PlantSeedBase* far = PlantKale({-5, 0, 0});
    PlantSeedBase* near = PlantKale({2, 0, 0});
    DefenderBehaviour* first = Hire({0, 0, 0});
    Run(3, [&] { return StateOf(first) != "Follow"; });
    EXPECT_EQ(first->GetPlantsFinder()->CurrentPlant(), far) << "registered first, whatever its distance";

    // A second defender finds only the plant nobody tends; a third finds none.
    DefenderBehaviour* second = Hire({0, 0, 1});
    // Idle ends the wait too: a search that found nothing is then reported by the next check at
    // once, not after the full 3 s.
    Run(3, [&] { return StateOf(second) != "Follow" && StateOf(second) != "Idle"; });
    EXPECT_EQ(second->GetPlantsFinder()->CurrentPlant(), near);
    // With both plants taken, the third one's round has no Follow in it.
    DefenderBehaviour* third = Hire({0, 0, -1});
    EXPECT_EQ(Cycle(third, 3, "Idle"), (Strings{"Move", "Find", "Idle"}));
}

TEST_F(DefenderStatesTest, TwoDefendersAndOnePlant) {
    PlantSeedBase* plant = PlantKale({3, 0, 0});
    DefenderBehaviour* first = Hire({0, 0, 0});
    DefenderBehaviour* second = Hire({0, 0, 2});
    StandInBoss* boss = Boss({-10, 0, 0});
    Run(6, [&] { return StateOf(first) != "Grow" && StateOf(second) != "Grow"; });
    // Which of the two gets the plant is left open; the rest of the test speaks of the one tending
    // and the other.
    DefenderBehaviour* tending = StateOf(first) == "Grow" ? first : second;
    DefenderBehaviour* other = tending == first ? second : first;
    ASSERT_EQ(tending->GetPlantsFinder()->CurrentPlant(), plant);
    // The other one searched while the plant was taken, and found it taken.
    Run(3, [&] { return StateOf(other) != "Idle"; });
    EXPECT_EQ(other->GetPlantsFinder()->CurrentPlant(), nullptr);

    // The one tending it is called away: the plant grows at its own speed and is free again.
    tending->OnBossSpawned(boss);
    EXPECT_EQ(StateOf(tending), "Attack");
    EXPECT_FALSE(plant->IsWatering());
    EXPECT_FALSE(DefenderPlantsFinder::IsTended(plant));
    // Measured from after the call, so the step must add kDt, without the multiplier.
    float before = plant->GetGrowTime();
    engine().Step(kDt);
    EXPECT_NEAR(plant->GetGrowTime() - before, kDt, 1e-4f);

    // The other takes it at its next search.
    Run(8, [&] { return StateOf(other) != "Grow"; });
    EXPECT_EQ(other->GetPlantsFinder()->CurrentPlant(), plant);
    EXPECT_EQ(StateOf(tending), "Attack");
}

// A defender holds one plant at a time and only while it walks to it or tends it: once it is called away,
// events of that plant no longer reach it, and a search that ends afterwards takes nothing.
TEST_F(DefenderStatesTest, ABossCallsItAwayFromItsPlantForGood) {
    struct Case {
        const char* what;
        const char* calledAwayIn;
    } cases[] = {{"searching", "Find"}, {"walking to the plant", "Follow"}, {"tending the plant", "Grow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLevel();
        PlantSeedBase* plant = PlantKale({4, 0, 0});
        // Stops as soon as the defender enters the state in question, so the boss interrupts it
        // there and not in a later one.
        DefenderBehaviour* defender = HireUntil({0, 0, 0}, c.calledAwayIn);
        StandInBoss* boss = Boss({0, 0, -8});
        defender->OnBossSpawned(boss);
        EXPECT_EQ(StateOf(defender), "Attack");
        // Longer than a whole search, so in the first case the interrupted search would have ended
        // by now and could have taken the plant.
        Run(kSearch + 0.1f);
        EXPECT_EQ(StateOf(defender), "Attack") << "a search ending now is dropped";
        EXPECT_FALSE(DefenderPlantsFinder::IsTended(plant));
        EXPECT_FALSE(plant->IsWatering());
        // A plant that leaves sends its own defender to Idle, so a defender still listening to
        // this one would drop out of Attack here.
        plant->RemovePlant();
        engine().Step(kDt);
        EXPECT_EQ(StateOf(defender), "Attack") << "the plant it left is no business of its fight";
    }
}

// Three ways for a plant to go, each of which must free it and end its watering, whether the
// defender was still walking or already at work.
TEST_F(DefenderStatesTest, APlantThatLeavesWhileFollowedOrTendedSendsItIdle) {
    struct Case {
        const char* what;
        const char* in;
        std::function<void(PlantSeedBase*)> leave;
    } cases[] = {
        {"dug up on the way", "Follow", [](PlantSeedBase* p) { p->RemovePlant(); }},
        {"killed while tended", "Grow", [](PlantSeedBase* p) { p->ApplyDamage(100); }},
        {"harvested while tended", "Grow", [](PlantSeedBase* p) { p->Harvest(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLevel();
        PlantSeedBase* plant = PlantKale({4, 0, 0});
        DefenderBehaviour* defender = HireUntil({0, 0, 0}, c.in);
        // One frame inside the state, so the plant leaves a defender that is already following or
        // tending and not one that has just entered.
        engine().Step(kDt);
        c.leave(plant);
        Run(0.3f); // a harvest shrinks the plant first
        // The 0.3 s above must stay shorter than the idle wait, or the defender would already be
        // walking again.
        EXPECT_EQ(StateOf(defender), "Idle");
        EXPECT_FALSE(DefenderPlantsFinder::IsTended(plant));
        EXPECT_FALSE(plant->IsWatering());
    }
}

TEST_F(DefenderStatesTest, StrikesAfterTheDelaySpentInReachAndTheDamageLandsWithTheStrike) {
    DefenderBehaviour* defender = Hire({0, 0, 0});
    Animator* model = ModelOf(defender);
    StandInBoss* boss = Boss({0.4f, 0, 0});
    // Both logs exist before the boss is announced, so the first strike's trigger and sound fall
    // within them.
    AnimatorLog animations;
    AudioLog sounds;
    ParticleSystem* effect = defender->transform().Find("Attack")->gameObject().GetComponent<ParticleSystem>();
    defender->OnBossSpawned(boss);
    ASSERT_EQ(StateOf(defender), "Attack");

    // In reach for 0.6 s, then the boss steps away: the chase pauses the count without resetting it.
    float inReach = 0;
    long long strikeFrame = -1;
    // Run asks this each frame, which makes it both the stopwatch and the stop condition: it goes
    // on until the first hit.
    auto watch = [&] {
        // Keeps the frame of the first Strike trigger; once it is 0 or more, later triggers do not
        // replace it.
        for (auto& e : animations.Entries())
            if (e.call == AnimatorCall::SetTrigger && e.name == "Strike" && strikeFrame < 0) strikeFrame = e.frame;
        // A frame counts when the defender stands, the boss is within the stopping distance and no
        // strike has begun. Frames spent chasing add nothing.
        if (strikeFrame < 0 && !model->GetBool("Walk") &&
            AgentArrival::IsWithinStoppingDistance(*defender->GetAgent(), boss->transform().position()))
            inReach += kDt;
        return boss->hitFrames.empty();
    };
    Run(0.6f, watch);
    // Out of reach before the delay is over. If the chase reset the count, the total in reach
    // would come out about 0.6 s above kAttackDelay.
    boss->transform().SetPosition({6, 0, 0});
    Run(5, watch);
    ASSERT_GE(strikeFrame, 0);
    ASSERT_EQ(boss->hitFrames.size(), 1u);
    EXPECT_NEAR(inReach, kAttackDelay, 2.5f * kDt) << "time in reach before the strike";
    EXPECT_NEAR((boss->hitFrames[0] - strikeFrame) * kDt, kStrike, 1.5f * kDt) << "the strike lands after its trigger";
    EXPECT_FLOAT_EQ(boss->health, 97);
    EXPECT_TRUE(effect->isPlaying());
    ASSERT_EQ(sounds.Entries().size(), 1u);
    EXPECT_TRUE(sounds.Entries()[0].oneShot);

    // Then every delay plus strike, standing in reach.
    Run(kAttackDelay + kStrike + 0.1f, [&] { return boss->hitFrames.size() < 2; });
    ASSERT_EQ(boss->hitFrames.size(), 2u);
    EXPECT_NEAR((boss->hitFrames[1] - boss->hitFrames[0]) * kDt, kAttackDelay + kStrike, 2.5f * kDt);
}

TEST_F(DefenderStatesTest, OnlyTheDeathOfTheTargetItHoldsSendsItWalking) {
    DefenderBehaviour* defender = Hire({0, 0, 0});
    StandInBoss* first = Boss({0.4f, 0, 0});
    // Both bosses are within reach, so who gets hit depends on the target held and not on the
    // distance.
    StandInBoss* second = Boss({0, 0, 0.4f});
    defender->OnBossSpawned(first);
    // The later announcement replaces the target; the death of the first must then go unnoticed.
    defender->OnBossSpawned(second);
    first->Dead();
    EXPECT_EQ(StateOf(defender), "Attack") << "the boss it was given before died; its own target lives";
    Run(kAttackDelay + kStrike + 0.1f, [&] { return second->hitFrames.empty(); });
    EXPECT_EQ(second->hitFrames.size(), 1u);
    EXPECT_TRUE(first->hitFrames.empty());

    second->Dead();
    EXPECT_EQ(StateOf(defender), "Move");
}

TEST_F(DefenderStatesTest, AStrikeWhoseTargetDiedMeanwhileDealsNothing) {
    DefenderBehaviour* defender = Hire({0, 0, 0});
    StandInBoss* boss = Boss({0.4f, 0, 0});
    defender->OnBossSpawned(boss);
    // Ends between the trigger and the hit: the delay is over, but the strike has not landed yet.
    // The assertion below makes sure of it.
    Run(kAttackDelay + 0.1f);
    auto* attack = dynamic_cast<AttackState*>(defender->GetStateMachine()->CurrentState);
    ASSERT_TRUE(attack && attack->AttackInProcess());
    boss->Dead();
    EXPECT_EQ(StateOf(defender), "Move");
    // Past the moment the strike would have landed, so an empty hit list means it was dropped and
    // not merely late.
    Run(kStrike + 0.1f);
    EXPECT_TRUE(boss->hitFrames.empty());
}

TEST_F(DefenderStatesTest, ARandomPointNotFoundIsDrawnAgainNotTakenAsTheOrigin) {
    NewEngine();
    Floor(40, 40);
    // No mesh yet: every draw fails until one is built.
    DefenderBehaviour* defender = Hire({8, 0, 8});
    auto* move = defender->GetStateMachine()->GetState<MoveState>();
    Run(0.2f);
    EXPECT_EQ(StateOf(defender), "Move");
    // After 0.2 s of failed draws it still has no target and stays in Move, drawing again.
    EXPECT_FALSE(move->HasTarget());
    Build();
    engine().Step(kDt);
    ASSERT_TRUE(move->HasTarget());
    EXPECT_LE(nav_test::Flat(move->TargetPosition(), {8, 0, 8}), 1.01f) << "near the defender, not at the origin";
    Run(3, [&] { return StateOf(defender) == "Move"; });
    EXPECT_EQ(StateOf(defender), "Find");
    // A walk of about 1 from 11.3 leaves more than 10, so 9 is passed with room to spare unless it
    // headed for the origin.
    EXPECT_GT(nav_test::Flat(defender->transform().position(), {0, 0, 0}), 9.0f);
}
