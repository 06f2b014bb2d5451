// A bot's garden: how many plants it holds, where they stand, and what happens to a spot when its plant
// leaves by the bot's roll or by any other way.
#include "BotFixture.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <set>

using namespace bot_testing;

namespace {

class BotGardenTest : public BotFixture {
protected:
    BotGarden* Planted(int spots) {
        BotGarden* garden = Garden(spots);
        garden->InitializeGardenSettings(settings->BotGardenSettings);
        return garden;
    }
    // Every spot is free or used, never both nor neither; plant i stands on used spot i.
    static void ExpectConsistent(const BotGarden& garden, int spots) {
        std::multiset<const Transform*> all;
        for (const auto& s : garden.FreeSpots())
            all.insert(s.Get());
        for (const auto& s : garden.UsedSpots())
            all.insert(s.Get());
        EXPECT_EQ(all.size(), static_cast<std::size_t>(spots));
        EXPECT_EQ(std::set<const Transform*>(all.begin(), all.end()).size(), all.size()) << "a spot twice";
        ASSERT_EQ(garden.Plants().size(), garden.UsedSpots().size());
        for (std::size_t i = 0; i < garden.Plants().size(); ++i) {
            PlantSeedBase* plant = garden.Plants()[i].Get();
            ASSERT_NE(plant, nullptr);
            EXPECT_TRUE(plant->gameObject().activeSelf());
            EXPECT_EQ(plant->transform().parent(), garden.UsedSpots()[i].Get());
            EXPECT_EQ(plant->transform().localPosition(), Vector3::zero());
        }
    }
    void Ripen(PlantSeedBase& plant) {
        plant.InitializeGrowTime(20);
        Run(0.5f);
        ASSERT_TRUE(plant.IsReadyToHarvest());
    }
};

} // namespace

TEST_F(BotGardenTest, HoldsAtMostHalfItsSpotsPlusOneWithEverySpotFreeOrUsed) {
    struct Case {
        int spots;
        int most;
    } cases[] = {{1, 1}, {4, 3}, {5, 3}, {6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spots);
        BotGarden* garden = Planted(c.spots);
        int planted = 0;
        for (int i = 0; i < c.spots + 2; ++i) {
            planted += garden->Plant(kaleSeed) ? 1 : 0;
            ExpectConsistent(*garden, c.spots);
        }
        EXPECT_EQ(planted, c.most);
        EXPECT_EQ(garden->Plants().size(), static_cast<std::size_t>(c.most));
    }
}

TEST_F(BotGardenTest, TheRollRemovesARipePlantFreeingItsSpotAndSpeedsUpAnUnripeOne) {
    BotGarden* garden = Planted(4);
    Transform* second = garden->FreeSpots()[1].Get();
    Random::Script({1});
    ASSERT_TRUE(garden->Plant(kaleSeed));
    EXPECT_EQ(garden->UsedSpots()[0].Get(), second);
    PlantSeedBase* plant = garden->Plants()[0].Get();

    Random::Script({0});
    garden->RemovePlant();
    EXPECT_FLOAT_EQ(plant->GetGrowTime(), 2.5f) << "a quarter of its grow duration";
    EXPECT_EQ(garden->Plants().size(), 1u) << "an unripe plant stays";
    // With a quarter of its grow time left, one more boost ripens it at its next growth step.
    plant->InitializeGrowTime(5);
    Random::Script({0});
    garden->RemovePlant();
    Run(0.3f);
    EXPECT_TRUE(plant->IsReadyToHarvest());

    LogCapture log;
    Random::Script({0});
    garden->RemovePlant();
    EXPECT_TRUE(garden->Plants().empty());
    EXPECT_FALSE(plant->gameObject().activeSelf()) << "back in the pool";
    EXPECT_EQ(garden->FreeSpots().back().Get(), second) << "its spot is free again, at the end";
    ExpectConsistent(*garden, 4);

    // The same spot can be drawn again, and the same object comes back from the pool with one pair of the
    // garden's subscriptions: its death returns it once.
    Random::Script({3});
    ASSERT_TRUE(garden->Plant(kaleSeed));
    EXPECT_EQ(garden->Plants()[0].Get(), plant);
    EXPECT_EQ(garden->UsedSpots()[0].Get(), second);
    Run(0.5f);
    plant->ApplyDamage(100);
    EXPECT_TRUE(garden->Plants().empty());
    EXPECT_EQ(garden->Pool()->FreeObjects().size(), 1u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(Random::ScriptedLeft(), 0);
}

TEST_F(BotGardenTest, APlantThatLeavesByAnotherWayFreesItsSpotWhileARegrowingHarvestStays) {
    struct Case {
        const char* way;
        bool berry;
        void (*leave)(PlantSeedBase&);
        bool stays;
    } cases[] = {
        {"harvested", false, [](PlantSeedBase& p) { p.Harvest(); }, false},
        {"dug up", false, [](PlantSeedBase& p) { p.RemovePlant(); }, false},
        {"killed", false, [](PlantSeedBase& p) { p.ApplyDamage(100); }, false},
        {"harvested, a kind that regrows in place", true, [](PlantSeedBase& p) { p.Harvest(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        BotGarden* garden = Planted(4);
        ASSERT_TRUE(garden->Plant(c.berry ? berrySeed : kaleSeed));
        ASSERT_TRUE(garden->Plant(kaleSeed));
        PlantSeedBase* plant = garden->Plants()[0].Get();
        Transform* spot = garden->UsedSpots()[0].Get();
        Ripen(*plant);
        c.leave(*plant);
        Run(0.5f); // a harvested plant shrinks before it goes
        ExpectConsistent(*garden, 4);
        EXPECT_EQ(garden->Plants().size(), c.stays ? 2u : 1u);
        EXPECT_EQ(plant->gameObject().activeSelf(), c.stays);
        bool spotFree = std::any_of(garden->FreeSpots().begin(), garden->FreeSpots().end(),
                                    [spot](const auto& s) { return s.Is(spot); });
        EXPECT_EQ(spotFree, !c.stays);
        // The garden never loses a spot: it fills up to its bound again.
        while (garden->Plant(kaleSeed)) {
        }
        EXPECT_EQ(garden->Plants().size(), 3u);
        ExpectConsistent(*garden, 4);
    }
}
