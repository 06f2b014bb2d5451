#include "engine/core/Subscription.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Source {
    Event<Source, int> changed;
    void Change(int v) { changed.Raise(v); }
};

} // namespace

TEST(SubscriptionTest, TheHandlerStaysOnExactlyAsLongAsItsSubscription) {
    Source s;
    std::vector<std::string> heard;
    {
        Subscription first = s.changed.Connect([&](int v) { heard.push_back("first " + std::to_string(v)); });
        Subscription second = s.changed.Connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
        s.Change(1);
        second.Release();
        EXPECT_FALSE(second.Connected());
        second.Release(); // twice: nothing more
        s.Change(2);

        // Moving hands the handler over: the moved-from one lets go of nothing, the target of an assignment
        // lets go of what it held.
        Subscription kept = std::move(first);
        EXPECT_FALSE(first.Connected());
        first.Release();
        s.Change(3);
        Subscription other = s.changed.Connect([&](int v) { heard.push_back("other " + std::to_string(v)); });
        other = std::move(kept);
        s.Change(4);
        other = Subscription();
        s.Change(5);
        kept = s.changed.Connect([&](int v) { heard.push_back("last " + std::to_string(v)); });
    }
    s.Change(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2", "first 3", "first 4"}));
    EXPECT_FALSE(s.changed.HasSubscribers());
}

TEST(SubscriptionTest, AnEventThatGoesFirstLeavesItsSubscriptionsHarmless) {
    auto source = std::make_unique<Source>();
    Subscription one = source->changed.Connect([](int) {});
    Subscriptions set;
    set += source->changed.Connect([](int) {});
    EXPECT_TRUE(one.Connected());

    source.reset();
    // The freed event is never touched again (the sanitizer build would see it), whatever happens next.
    EXPECT_FALSE(one.Connected());
    one.Release();
    set.Clear();
    auto next = std::make_unique<Source>(); // may take the freed memory, and the freed event's watch slot
    int calls = 0;
    Subscription live = next->changed.Connect([&](int) { ++calls; });
    Subscription stale = std::move(one);
    stale.Release();
    next->Change(1);
    EXPECT_EQ(calls, 1);
}

TEST(SubscriptionTest, ASetLetsGoOfEverythingAtOnceAndCanBeFilledAgain) {
    Source a, b;
    std::vector<std::string> heard;
    Lifetime owner;
    {
        Subscriptions set;
        set += a.changed.Connect([&](int) { heard.push_back("a"); });
        set += b.changed.Connect(owner, [&](int) { heard.push_back("b"); });
        a.Change(0);
        b.Change(0);
        set.Clear();
        EXPECT_TRUE(set.Empty());
        a.Change(0);
        b.Change(0);
        set += b.changed.Connect(owner, [&](int) { heard.push_back("b again"); });
        b.Change(0);
        // An owner that is gone silences its handler before the set lets go of it.
        owner.End();
        b.Change(0);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b again"}));
    EXPECT_FALSE(a.changed.HasSubscribers());
    EXPECT_FALSE(b.changed.HasSubscribers());
}
