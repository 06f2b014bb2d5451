#include "engine/core/Lifetime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

// Watches are small values over reused slots: a stale watch must never read alive again, whatever took its
// slot after it, and each life of a renewed lifetime is watched apart.
TEST(LifetimeTest, AWatchOfAnEndedLifeStaysGoneWhenItsSlotIsReused) {
    std::vector<LifeWatch> stale;
    for (int i = 0; i < 3; ++i) {
        auto owner = std::make_unique<Lifetime>();
        stale.push_back(owner->Watch());
        EXPECT_TRUE(stale.back().Alive());
    } // each owner frees its slot for the next one
    Lifetime reusing;
    LifeWatch fresh = reusing.Watch();
    EXPECT_TRUE(fresh.Alive());
    for (const LifeWatch& w : stale) EXPECT_FALSE(w.Alive());

    LifeWatch before = reusing.Watch();
    reusing.Renew();
    EXPECT_FALSE(before.Alive());
    EXPECT_TRUE(reusing.Alive());
    LifeWatch after = reusing.Watch();
    EXPECT_TRUE(after.Alive());
    reusing.End();
    EXPECT_FALSE(after.Alive());
    EXPECT_FALSE(reusing.Alive());
    EXPECT_FALSE(reusing.Watch().Alive()) << "an ended lifetime hands out dead watches";
}

TEST(LifetimeTest, AnUnboundWatchIsAlwaysAliveAndACopiedHolderLivesApart) {
    EXPECT_TRUE(LifeWatch{}.Alive());
    EXPECT_FALSE(LifeWatch{}.Bound());

    Lifetime unwatched;
    unwatched.End();
    LifeWatch late = unwatched.Watch();
    EXPECT_TRUE(late.Bound());
    EXPECT_FALSE(late.Alive());

    auto original = std::make_unique<Lifetime>();
    LifeWatch w = original->Watch();
    Lifetime copy(*original);
    LifeWatch wc = copy.Watch();
    original.reset();
    EXPECT_FALSE(w.Alive());
    EXPECT_TRUE(wc.Alive());
}
