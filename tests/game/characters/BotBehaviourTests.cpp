// A bot's errands on a real navigation mesh, with the random source scripted where a draw decides.
#include "BotFixture.h"

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"

using namespace bot_testing;
using nav_test::Flat;

namespace {

// SetUp builds the mesh before a test body runs, so Bot can be called at once; a test that needs
// other ground calls NewEngine and Build again first.
class BotTest : public BotFixture {
protected:
    void SetUp() override {
        BotFixture::SetUp();
        Build();
    }
    void TearDown() override {
        // Injected keys live in Input's static state, so they are cleared here rather than left
        // for the next test.
        Input::Reset();
        BotFixture::TearDown();
    }
    // Runs until the bot has come to rest, at most `seconds`.
    void RunUntilAtRest(BotBehaviour& bot, float seconds = 20) {
        // Counts still frames in a row, and one moving frame sets the count back to 0. The lambda
        // tells Run whether to go on, so the run ends on the third still frame: moving, still,
        // still, still counts 0, 1, 2, 3. Running out of time ends it too, without a failure, so
        // callers check the arrival themselves.
        int still = 0;
        Run(seconds, [&] {
            still = bot.Movement().IsAgentMoving() ? 0 : still + 1;
            return still < 3;
        });
    }
    // The order is shop, sell, garden, planting; the expected lists in the tests rely on it.
    static std::vector<bool> Playing(const BotBehaviour& bot) {
        return {bot.ShopEmoji()->isPlaying(), bot.SellEmoji()->isPlaying(),
                bot.PlayerGardenEmoji()->isPlaying(), bot.PlantingEmoji()->isPlaying()};
    }
    // Runs no frame itself, so the caller has to step the engine before it looks for the key's
    // effect.
    static void Press(const char* key) {
        Input::InjectKeyDown(key);
        Input::InjectKeyUp(key);
    }
};

} // namespace

// The first draw is the errand and 4 to 6 take a second one, the index of the random point: {5, 1}
// ends at randomPoints[1]. Only a roll of 0 gives a wait at once; the walking errands leave it at
// 0 until the arrival sets it.
TEST_F(BotTest, TheRollPicksTheErrandAndItsWait) {
    BotBehaviour& bot = Bot();
    const Transform* garden = bot.GetNavigationSettings().BotGardenTransform.Get();
    struct Case {
        std::initializer_list<float> draws;
        const Transform* to;
        float delay;
    } cases[] = {
        {{0}, nullptr, 1},
        {{1}, shop, 0},
        {{2}, garden, 0},
        {{3}, sell, 0},
        {{7}, sell, 0},
        {{4, 0}, randomPoints[0].Get(), 0},
        {{5, 1}, randomPoints[1].Get(), 0},
        {{6, 0}, randomPoints[0].Get(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.draws.begin());
        // Clears the target of the case before, which could otherwise pass for this one's choice:
        // rolls 3 and 7 follow each other and both lead to the sell point.
        bot.Movement().SetNewMovePoint(nullptr);
        Random::Script(c.draws);
        bot.SetNewMovePoint();
        // Nothing left over proves that the second draw was really made where a case lists one.
        EXPECT_EQ(Random::ScriptedLeft(), 0);
        EXPECT_EQ(bot.Movement().CurrentMovePoint(), c.to);
        EXPECT_EQ(bot.CurrentDelay(), c.delay);
        EXPECT_EQ(bot.CurrentDelayCounter(), 0.0f);
        if (c.to) {
            EXPECT_LT(Flat(bot.Movement().Agent()->destination(), c.to->position()), 0.01f);
        }
    }
}

// The callback is called directly, with no walk, so each row tests the arrival alone. The random
// point's row draws 9 and expects 8, the top of its range.
TEST_F(BotTest, ArrivalSetsTheWaitOfThePlaceAndPlaysItsEmoji) {
    BotBehaviour& bot = Bot();
    EXPECT_EQ(Playing(bot), (std::vector<bool>{false, false, false, false}))
        << "nothing plays before an arrival";
    Transform* stranger = Point("Stranger", {3, 0, 3});
    struct Case {
        const char* place;
        Transform* point;
        float drawn;
        float delay;
        std::vector<bool> playing;
    } cases[] = {
        {"shop", shop, 3.5f, 3.5f, {true, false, false, false}},
        {"sell point", sell, 4, 4, {false, true, false, false}},
        {"random point", randomPoints[1].Get(), 9, 8, {false, false, false, false}},
        {"any other point", stranger, 3, 0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Random::Script({0});
        bot.SetNewMovePoint(); // a roll of 0 sets the wait to StartDelay: the arrival must change it
        // An emoji started by the row before would still be playing: without this the sell point's
        // row would show the shop's as well.
        for (ParticleSystem* e :
             {bot.ShopEmoji(), bot.SellEmoji(), bot.PlayerGardenEmoji(), bot.PlantingEmoji()})
            e->Stop();
        Random::Script({c.drawn});
        bot.ReachedCallback(c.point);
        // A point that is none of the bot's own places sets no wait, so the 1 from the roll of 0
        // must still stand.
        EXPECT_EQ(bot.CurrentDelay(), c.point == stranger ? 1.0f : c.delay)
            << "the range's ends hold the draw";
        EXPECT_EQ(Playing(bot), c.playing);
        // Drops any value the arrival did not draw, so that it cannot feed a later draw.
        Random::Script({});
    }
}

// The three visits share one garden, so the plant made by the first is the one the later rolls act
// on.
TEST_F(BotTest, TheGardenVisitPlantsRemovesOrDoesNothingByItsRoll) {
    BotBehaviour& bot = Bot();
    BotGarden& garden = *bot.GetBotGarden();
    // Planting 0 to 5, removing 6 to 8, nothing above.
    Random::Script({4, 5, 1, 0});
    // The draws are used in order: 4 is the wait, 5 the highest roll that still plants, 1 the
    // seed. The last 0 is used by the planting too, as the check for leftovers shows.
    bot.ReachedCallback(bot.GetNavigationSettings().BotGardenTransform.Get());
    EXPECT_EQ(bot.CurrentDelay(), 4.0f) << "the garden's wait comes first";
    EXPECT_TRUE(bot.PlantingEmoji()->isPlaying());
    ASSERT_EQ(garden.Plants().size(), 1u);
    EXPECT_EQ(garden.Plants()[0]->GetPlantData(), berrySeed->PlantData) << "seed 1 of the list";
    EXPECT_EQ(Random::ScriptedLeft(), 0);

    Random::Script({6, 0});
    // Called without an arrival, so no wait is drawn first: 6, the lowest removal roll, is the
    // first value taken, and 0 picks the only plant.
    bot.GardenCallback();
    EXPECT_FLOAT_EQ(garden.Plants()[0]->GetGrowTime(), 2.5f) << "an unripe plant drawn for removal grows";
    Random::Script({9});
    bot.GardenCallback();
    EXPECT_EQ(garden.Plants().size(), 1u);
    // Still 2.5 from the visit before, so the roll of 9 neither removed the plant nor made it
    // grow.
    EXPECT_FLOAT_EQ(garden.Plants()[0]->GetGrowTime(), 2.5f);
    EXPECT_EQ(Random::ScriptedLeft(), 0) << "a roll in neither range draws nothing more";
}

// The shop point stands inside a block: the agent stops at the block's edge, farther than its stopping
// distance, and that still counts, once.
TEST_F(BotTest, AnArrivalIsReportedOnceOnTheRealMeshEvenWhereTheMeshCannotReachThePoint) {
    NewEngine();
    Floor(40, 40);
    Obstacle({6, 0, 0}, {2, 2, 2});
    Build();
    // The points and the update system made for the earlier engine do not belong to this scene, so
    // the test makes its own before it creates the bot.
    shop = Point("Shop", {6, 1, 0});
    sell = Point("Sell", {-6, 0, 0});
    randomPoints = {Point("Random0", {0, 0, 6})};
    ticks = scene().CreateGameObject("Ticks")->AddComponent<UpdateSystem>();
    BotBehaviour& bot = Bot({0, 0, -4});
    int arrivals = 0;
    auto counted = bot.Movement().OnMovePointReached.Connect([&](Transform* p) {
        EXPECT_EQ(p, shop);
        ++arrivals;
    });
    // The shop; the roll again on the first frame, before the agent has moved (to the shop again); the shop's
    // wait.
    Random::Script({1, 1, 2});
    bot.SetNewMovePoint();
    Run(8, [&] { return arrivals == 0; });
    ASSERT_EQ(arrivals, 1);
    EXPECT_GT(Vector3::Distance(bot.Movement().Agent()->transform().position(), shop->position()), 0.5f);
    EXPECT_EQ(bot.CurrentDelay(), 2.0f);
    EXPECT_TRUE(bot.ShopEmoji()->isPlaying());
    // It stands there for its wait; the next roll (scripted to stand again) comes after it.
    Random::Script({0});
    // 1.5 s falls short of the 2 s wait and the next second passes it, so the scripted 0 is drawn
    // in the second run only. Standing on at the same point must not report another arrival.
    Run(1.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Random::ScriptedLeft(), 1) << "still waiting";
    Run(1);
    EXPECT_EQ(Random::ScriptedLeft(), 0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(BotTest, TheWaitCountsOnlyWhileTheBotStandsAndThenItRollsAgain) {
    BotBehaviour& bot = Bot();
    Random::Script({0});
    bot.SetNewMovePoint();
    ASSERT_EQ(bot.CurrentDelay(), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(bot.CurrentDelayCounter(), 0.5f, 1e-4f);
    // Pushed into motion: the count holds while it walks.
    bot.Movement().Agent()->SetDestination({0, 0, 3});
    // The agent was sent directly, not through the bot, so no errand or wait has changed and only
    // the motion can hold the count.
    Run(0.4f);
    EXPECT_TRUE(bot.Movement().IsAgentMoving());
    // The tolerance is wider than before the push, which leaves room for a little counting around
    // the start of the walk.
    EXPECT_NEAR(bot.CurrentDelayCounter(), 0.5f, 0.03f);
    RunUntilAtRest(bot);
    // The still frames that end the run above count as well, so the value is read here instead of
    // taken as 0.5. At 0.6, for example, the run below lasts 0.4 s and three frames.
    float counted = bot.CurrentDelayCounter();
    EXPECT_LT(counted, 1.0f);
    Random::Script({0});
    Run(1.0f - counted + 3 * kDt);
    EXPECT_EQ(Random::ScriptedLeft(), 0) << "rolled once the wait was reached";
    EXPECT_LT(bot.CurrentDelayCounter(), 0.1f);
}

TEST_F(BotTest, KeypadKeysSendEveryBotAtOnceAndLeaveItsWait) {
    BotBehaviour& first = Bot();
    BotBehaviour& second = Bot({2, 0, 0});
    for (BotBehaviour* b : {&first, &second}) {
        Random::Script({0});
        b->SetNewMovePoint();
    }
    // 0.4 s is short of the 1 s wait, so a new target below comes from the key and not from a
    // roll.
    Run(0.4f);
    struct Case {
        const char* key;
        const Transform* to;
    } cases[] = {{"Keypad1", shop}, {"Keypad2", nullptr}, {"Keypad3", sell}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Press(c.key);
        engine().Step(kDt);
        engine().Step(kDt);
        for (BotBehaviour* b : {&first, &second}) {
            // The garden differs from bot to bot, so a null in the table stands for the bot's own.
            const Transform* to = c.to ? c.to : b->GetNavigationSettings().BotGardenTransform.Get();
            EXPECT_EQ(b->Movement().CurrentMovePoint(), to);
            EXPECT_EQ(b->CurrentDelay(), 1.0f) << "the wait stays";
        }
    }
    EXPECT_GT(first.CurrentDelayCounter(), 0.4f) << "and so does its count";
}

TEST_F(BotTest, EmojisStandAtTheirOffsetFromTheBotAndGoWithIt) {
    BotBehaviour& bot = Bot({3, 0, -2});
    Transform& body = bot.Movement().Agent()->transform();
    for (ParticleSystem* e : {bot.ShopEmoji(), bot.SellEmoji(), bot.PlayerGardenEmoji(), bot.PlantingEmoji()})
        EXPECT_EQ(e->transform().position(), (body.position() + Vector3{0, 2, 0}));
    // With no wait yet, the bot rolls again on its first frame: the first two 3s both choose the
    // sell point, and 5 is the wait drawn on arrival.
    Random::Script({3, 3, 5});
    bot.SetNewMovePoint();
    RunUntilAtRest(bot);
    EXPECT_EQ(Random::ScriptedLeft(), 0) << "arrived";
    EXPECT_LT(Flat(body.position(), sell->position()), 0.5f);
    EXPECT_LT(Vector3::Distance(bot.SellEmoji()->transform().position(), body.position() + Vector3{0, 2, 0}),
              1e-4f);
}

TEST_F(BotTest, TheWalkBoolFollowsTheAgent) {
    BotBehaviour& bot = Bot();
    auto* animator = bot.Movement().Agent()->gameObject().GetComponentInChildren<Animator>();
    Random::Script({1, 1, 4});
    bot.SetNewMovePoint();
    Run(0.5f);
    EXPECT_TRUE(animator->GetBool("Walking"));
    RunUntilAtRest(bot);
    // The extra time lets the animator follow the agent's stop. It is far shorter than the 4 s
    // wait drawn at the shop, so no new errand sets the bot walking again.
    Run(0.1f);
    EXPECT_FALSE(animator->GetBool("Walking"));
}
