#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

TEST(EventTest, RaiseCallsTheSubscribersOfTheMomentOfTheRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);                                   // still called: it is in the snapshot
        e.Subscribe([&](int) { calls.push_back("added"); });     // not called: it is not
    });
    second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });

    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
}

TEST(EventTest, SubscribersWhoseOwnerIsGoneAreSkipped) {
    Event<> e;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    e.Subscribe(*owner, [&] { ++calls; });
    e.Raise();
    owner.reset();
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.HasSubscribers());
    Event<> none;
    none.Raise(); // nobody listens: nothing happens
}
