// The boss on a small built floor: its start, its search, its rhythm, targets that leave, and its death.
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/BossAttackState.h"
#include "game/characters/BossFindState.h"
#include "game/characters/BossMoveState.h"
#include "game/characters/DeathState.h"
#include "tests/game/characters/BossFixture.h"

#include <vector>

using namespace boss_testing;

namespace {

class BossTest : public BossFixture {
public:
    // Frames until the boss hands a target to its attack state; false when it never does.
    bool RunToAttack(BossBehaviour* boss, float seconds = 5) {
        Run(seconds, [&] { return In<BossAttackState>(boss); });
        return In<BossAttackState>(boss);
    }
    // Frames until the swing of this attack state has started (the attack trigger fired).
    bool RunToSwing(const AnimatorLog& calls, float seconds = 3) {
        auto swung = [&] {
            return std::any_of(calls.Entries().begin(), calls.Entries().end(), [](const AnimatorCallEntry& e) {
                return e.call == AnimatorCall::SetTrigger && e.name == "Attack";
            });
        };
        Run(seconds, swung);
        return swung();
    }
    static bool Playing(const BossBehaviour* boss, const char* effect) {
        return boss->transform().Find(effect)->gameObject().GetComponent<ParticleSystem>()->isPlaying();
    }
};

} // namespace

TEST_F(BossTest, WalksToTheGardensCentreAtOnceThenSearches) {
    BuildMesh();
    centre->transform().SetPosition({0, 0, 8});
    BossBehaviour* boss = SpawnBoss({0, 0, -8});
    EXPECT_TRUE(In<BossMoveState>(boss)) << "the idle delay does not hold the first walk";
    EXPECT_FALSE(boss->GetAgent()->isStopped());
    EXPECT_LT(Vector3::Distance(boss->GetAgent()->destination(), {0, 0, 8}), 0.3f);
    EXPECT_TRUE(Model(boss)->GetBool("Walk"));
    EXPECT_EQ(boss->transform().localScale(), Vector3::one() * 2);
    EXPECT_EQ(boss->GetCurrentHealth(), 50);
    EXPECT_EQ(boss->GetStartHealth(), 50);

    LogCapture log;
    Run(10, [&] { return In<BossFindState>(boss); });
    ASSERT_TRUE(In<BossFindState>(boss));
    EXPECT_LE(Vector3::Distance(boss->transform().position(), {0, 0, 8}), 1.0f);
    EXPECT_FALSE(Model(boss)->GetBool("Walk"));
    EXPECT_TRUE(Model(boss)->GetBool("Search"));
    EXPECT_EQ(Count(log, "TRY TO FIND"), 1);
}

// The gardens centre inside an obstacle: the boss rests where its path ends and searches from there.
TEST_F(BossTest, AMovePointTheMeshDoesNotReachStillEndsTheWalk) {
    Box("Shed", {0, 1, 8}, {4, 2, 4}, NavMeshArea::Obstacle);
    BuildMesh();
    centre->transform().SetPosition({0, 0, 8});
    BossBehaviour* boss = SpawnBoss({0, 0, -8});
    Run(15, [&] { return In<BossFindState>(boss); });
    EXPECT_TRUE(In<BossFindState>(boss));
    EXPECT_GT(Vector3::Distance(boss->transform().position(), {0, 0, 8}), 1.0f);
}

// Candidates are made in the listed order, which is the order the overlap query gives them.
TEST_F(BossTest, SearchTakesTheLastLiveCandidateTheQueryListsAndNeverItself) {
    struct Candidate {
        Vector3 at;
        float health;
        const char* layer;
    };
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;
        int chosen; // -1: none
    };
    const Case cases[] = {
        {"the last listed wins, though farther", {{{1.5f, 0, 0}, 20, "Plant"}, {{4, 0, 0}, 20, "Plant"}}, 1},
        {"a plant just planted counts as dead", {{{-3, 0, 0}, 20, "Plant"}, {{3, 0, 0}, 0, "Plant"}}, 0},
        {"other layers are not searched", {{{-3, 0, 0}, 20, "Plant"}, {{3, 0, 0}, 20, "Default"}}, 0},
        {"beyond the range", {{{0, 0, 7}, 20, "Plant"}}, -1},
        {"nothing but the boss on a searched layer", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        BuildMesh();
        std::vector<PlantSeedBase*> plants;
        for (const Candidate& candidate : c.candidates) {
            plants.push_back(AddPlant(candidate.at, candidate.health));
            plants.back()->gameObject().SetLayer(LayerMask::NameToLayer(candidate.layer));
        }
        LogCapture log;
        BossBehaviour* boss = SpawnBoss(); // at the gardens centre: it searches on its first frame
        Step();
        ASSERT_TRUE(In<BossFindState>(boss));
        if (c.chosen < 0) {
            Run(5);
            EXPECT_TRUE(In<BossFindState>(boss));
            EXPECT_EQ(Count(log, "TRY TO FIND"), 3) << "again every 2 s";
            continue;
        }
        Vector3 to = boss->GetAgent()->destination();
        Vector3 want = plants[static_cast<std::size_t>(c.chosen)]->transform().position();
        EXPECT_LT(Vector2::Distance({to.x, to.z}, {want.x, want.z}), 0.6f);
        EXPECT_TRUE(Model(boss)->GetBool("Walk"));
        ASSERT_TRUE(RunToAttack(boss));
        EXPECT_FALSE(Model(boss)->GetBool("Search")) << "the search pose ends with the search";
        EXPECT_TRUE(boss->GetAgent()->isStopped());
    }
}

// A hit lands AttackDelay + StateDuration after the hand-over and then every AttackDelay + StateDuration,
// each with its sound; the killing one sends the boss back to searching.
TEST_F(BossTest, HitsAtItsRhythmUntilTheTargetDies) {
    BuildMesh();
    PlantSeedBase* plant = AddPlant({0.5f, 0, 0}, 25);
    std::vector<long long> hits;
    plant->OnDamage.Subscribe([&] { hits.push_back(frame); });
    AudioLog sounds;
    BossBehaviour* boss = SpawnBoss();
    ASSERT_TRUE(RunToAttack(boss));
    const long long handedOver = frame;
    Run(6, [&] { return hits.size() == 3; });
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ(hits[i] - handedOver, static_cast<long long>((i + 1) * 24)) << "1.5 s apart, hit " << i;
    EXPECT_LE(plant->GetCurrentHealth(), 0);
    EXPECT_TRUE(In<BossFindState>(boss)) << "the target's death sends it searching";
    ASSERT_EQ(sounds.Entries().size(), 3u);
    EXPECT_EQ(sounds.Entries()[0].clip->name(), "Swing");
    EXPECT_TRUE(sounds.Entries()[0].oneShot);
    EXPECT_TRUE(Playing(boss, "Hit"));
}

// However a target leaves (killed by another hand, harvested, dug up, back in its pool, destroyed, switched
// off), the boss searches again on the next frame and the swing under way lands nothing.
TEST_F(BossTest, ATargetThatLeavesAnyWaySendsTheBossBackToSearchingAtOnce) {
    struct Way {
        const char* what;
        std::function<void(PlantSeedBase*)> leave;
    };
    const Way ways[] = {
        {"killed by another hand", [](PlantSeedBase* p) { p->ApplyDamage(1000); }},
        {"harvested", [](PlantSeedBase* p) { p->Harvest(); }},
        {"dug up", [](PlantSeedBase* p) { p->RemovePlant(); }},
        {"back in its pool", [](PlantSeedBase* p) { p->OnPlantReturned(); p->gameObject().SetActive(false); }},
        {"destroyed", [](PlantSeedBase* p) { p->gameObject().scene().Destroy(&p->gameObject()); }},
        {"switched off", [](PlantSeedBase* p) { p->gameObject().SetActive(false); }},
    };
    for (bool duringSwing : {false, true}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (duringSwing ? ", during a swing" : ", while the boss walks to it"));
            Fresh();
            BuildMesh();
            PlantSeedBase* plant = AddPlant(duringSwing ? Vector3{0.5f, 0, 0} : Vector3{4, 0, 0}, 25);
            int hits = 0;
            plant->OnDamage.Subscribe([&] { ++hits; });
            AnimatorLog calls;
            BossBehaviour* boss = SpawnBoss();
            Step();
            if (duringSwing) {
                ASSERT_TRUE(RunToAttack(boss));
                ASSERT_TRUE(RunToSwing(calls));
            } else {
                ASSERT_TRUE(In<BossFindState>(boss));
                Run(0.25f);
            }
            LogCapture log;
            way.leave(plant);
            hits = 0;
            Step();
            EXPECT_TRUE(In<BossFindState>(boss));
            EXPECT_EQ(Count(log, "TRY TO FIND"), 1) << "searched again at once";
            Run(3);
            EXPECT_EQ(hits, 0) << "nothing lands on it";
            EXPECT_TRUE(In<BossFindState>(boss));
        }
    }
}

// A target dug up while being hit is let go entirely: when the same plant object is planted again and then
// dies, that death does not reach the boss, which goes on hitting its new target.
TEST_F(BossTest, ALaterDeathOfAReusedTargetNeverReachesTheBoss) {
    BuildMesh();
    PlantSeedBase* first = AddPlant({0.5f, 0, 0}, 25);
    PlantSeedBase* second = nullptr;
    BossBehaviour* boss = SpawnBoss();
    ASSERT_TRUE(RunToAttack(boss));
    first->RemovePlant();
    second = AddPlant({-0.5f, 0, 0}, 80);
    int secondHits = 0;
    second->OnDamage.Subscribe([&] { ++secondHits; });
    ASSERT_TRUE(RunToAttack(boss));
    first->Plant(carrot);
    first->InitializeGrowTime(5);
    first->Dead();
    Step();
    EXPECT_TRUE(In<BossAttackState>(boss)) << "the old target's death changed nothing";
    Run(2);
    EXPECT_EQ(secondHits, 1) << "the hit on the new target lands on time";
}

TEST_F(BossTest, DeathComesOnceIsFinalAndHidesNoHitReaction) {
    struct Case {
        const char* what;
        std::function<void(BossTest&, BossBehaviour*)> act;
        float healthAfter;
    };
    const Case cases[] = {
        {"a hit down to exactly 0", [](BossTest&, BossBehaviour* b) { b->ApplyDamage(50); }, 0},
        {"the P key, at full health", [](BossTest& t, BossBehaviour*) { t.PressKey("P"); }, 50},
        {"the N key at 5 health",
         [](BossTest& t, BossBehaviour* b) {
             b->ApplyDamage(45);
             t.PressKey("N");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Input::Reset();
        BuildMesh();
        BossBehaviour* boss = SpawnBoss({0, 0, -8});
        Ref<BossBehaviour> alive(boss);
        std::vector<std::string> events;
        boss->OnDamage.Subscribe([&] { events.push_back("damage"); });
        boss->OnDead.Subscribe([&] { events.push_back("dead"); });
        AnimatorLog calls;
        Step();
        c.act(*this, boss);
        EXPECT_TRUE(boss->IsDead()) << "dead once Dead has run, whatever the health";
        EXPECT_EQ(boss->GetCurrentHealth(), c.healthAfter);
        EXPECT_TRUE(In<DeathState>(boss));
        EXPECT_EQ(std::count(events.begin(), events.end(), "dead"), 1);
        if (events.front() == "damage") {
            EXPECT_EQ(events.back(), "dead") << "the killing hit's damage comes first";
        }
        EXPECT_TRUE(Playing(boss, "Death"));
        EXPECT_FALSE(boss->GetAgent()->enabled());

        // Hits on the dying boss still count, but raise no second death and no hit reaction.
        boss->ApplyDamage(10);
        EXPECT_EQ(boss->GetCurrentHealth(), c.healthAfter - 10);
        EXPECT_EQ(std::count(events.begin(), events.end(), "dead"), 1);
        EXPECT_TRUE(Playing(boss, "BloodA") || Playing(boss, "BloodB"));
        bool died = false, hitAfterDeath = false;
        for (const AnimatorCallEntry& e : calls.Entries()) {
            died = died || (e.call == AnimatorCall::SetTrigger && e.name == "Die");
            hitAfterDeath = hitAfterDeath || (died && e.name == "Hit");
        }
        EXPECT_TRUE(died);
        EXPECT_FALSE(hitAfterDeath);
        Run(2);
        EXPECT_FALSE(alive) << "shrunk away and destroyed";
        Input::Reset();
    }
}

// The N key hits a living boss for 5 with a blood effect and the hit reaction.
TEST_F(BossTest, TheNKeyHitsForFive) {
    BuildMesh();
    BossBehaviour* boss = SpawnBoss({0, 0, -8});
    AnimatorLog calls;
    PressKey("N");
    EXPECT_EQ(boss->GetCurrentHealth(), 45);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_TRUE(Playing(boss, "BloodA") || Playing(boss, "BloodB"));
    EXPECT_TRUE(std::any_of(calls.Entries().begin(), calls.Entries().end(),
                            [](const AnimatorCallEntry& e) { return e.name == "Hit"; }));
    Input::Reset();
}

// Killed mid-swing: the swing's end lands nothing and shows and sounds nothing, and its target's later death
// reaches nothing.
TEST_F(BossTest, ADeadBossLandsNoSwingAndHearsNoTarget) {
    BuildMesh();
    PlantSeedBase* plant = AddPlant({0.5f, 0, 0}, 25);
    int hits = 0;
    plant->OnDamage.Subscribe([&] { ++hits; });
    AnimatorLog calls;
    BossBehaviour* boss = SpawnBoss();
    ASSERT_TRUE(RunToAttack(boss));
    ASSERT_TRUE(RunToSwing(calls));
    AudioLog sounds;
    LogCapture log;
    boss->Dead();
    Run(0.75f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(sounds.Entries().empty());
    EXPECT_FALSE(Playing(boss, "Hit"));
    plant->Dead();
    Step();
    EXPECT_TRUE(In<DeathState>(boss));
    EXPECT_EQ(Count(log, "TRY TO FIND"), 0);
}
