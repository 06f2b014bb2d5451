/*
 * Exercises an event type through a publisher that lets outsiders subscribe but keeps raising and
 * clearing to itself. Compile-time checks pin down that split of access. The tests then cover
 * which handlers a raise reaches: those present when it starts, minus those whose owner is gone or
 * whose single use is spent. Handlers write to locals captured by reference, so the calls and
 * their order can be compared afterwards.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Owns its events: only it raises them; anyone subscribes.
struct Publisher {
    Event<Publisher, int> changed;
    Event<Publisher> poked;
    // A class-owned event, like the game's static ones.
    static inline Event<Publisher, std::string> finished;

    void Change(int v) { changed.Raise(v); }
    void Poke() { poked.Raise(); }
    void DropListeners() { poked.Clear(); }
    static void Finish(const std::string& how) { finished.Raise(how); }
};

// Access is checked during substitution, so a member that outsiders can't reach makes the concept
// false instead of breaking the build. The concept stands outside Publisher and therefore sees
// what a stranger sees.
template <class E>
concept Raisable = requires(E& e) {
    e.Raise();
};
template <class E>
concept Clearable = requires(E& e) {
    e.Clear();
};
template <class E>
concept Subscribable = requires(E& e) {
    e.Subscribe([] {});
};
static_assert(!Raisable<Event<Publisher>> && !Clearable<Event<Publisher>>,
              "only the owner raises and clears");
static_assert(Subscribable<Event<Publisher>>);

} // namespace

TEST(EventTest, RaiseCallsTheSubscribersOfTheMomentOfTheRaise) {
    Publisher p;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference. The real id is stored
    // before the first raise, so the handler unsubscribes the right one.
    SubscriptionId second = 0;
    p.changed.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        p.changed.Unsubscribe(second);                               // still called: it is in the snapshot
        p.changed.Subscribe([&](int) { calls.push_back("added"); }); // not called: it is not
    });
    second = p.changed.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });

    p.Change(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // The first raise left the first handler and one "added" subscribed. This raise adds another
    // that has to wait its turn, hence a single "added". It also unsubscribes an id that is
    // already gone, which must be harmless.
    p.Change(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
}

TEST(EventTest, SubscribersWhoseOwnerIsGoneAreSkipped) {
    Publisher p;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    p.poked.Subscribe(*owner, [&] { ++calls; });
    p.Poke();
    owner.reset();
    p.Poke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p.poked.HasSubscribers());
    Publisher none;
    none.Poke(); // nobody listens: nothing happens
}

TEST(EventTest, AOneShotSubscriptionIsTakenOffBeforeItRuns) {
    Publisher p;
    std::vector<std::string> calls;
    p.poked.SubscribeOnce([&] {
        calls.push_back("once");
        EXPECT_FALSE(p.poked.HasSubscribers()) << "already off while it runs";
        p.Poke(); // a raise from inside does not run it again
    });
    p.Poke();
    p.Poke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));

    // Among others it keeps its place, and an owner that is gone, or an Unsubscribe, stops it as usual.
    calls.clear();
    auto owner = std::make_unique<Lifetime>();
    p.poked.Subscribe([&] { calls.push_back("always"); });
    p.poked.SubscribeOnce([&] { calls.push_back("once"); });
    p.poked.SubscribeOnce(*owner, [&] { calls.push_back("owned"); });
    SubscriptionId dropped = p.poked.SubscribeOnce([&] { calls.push_back("dropped"); });
    p.poked.Unsubscribe(dropped);
    owner.reset();
    // The owner ended before this raise, so "owned" never runs. This raise gives "always", "once";
    // the next gives "always" alone.
    p.Poke();
    p.Poke();
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "once", "always"}));
}

TEST(EventTest, TheOwnerClearsAndAClassOwnedEventServesEveryone) {
    Publisher p;
    int pokes = 0;
    p.poked.Subscribe([&] { ++pokes; });
    p.DropListeners();
    p.Poke();
    EXPECT_EQ(pokes, 0);
    EXPECT_FALSE(p.poked.HasSubscribers());

    std::vector<std::string> heard;
    Lifetime listener;
    Publisher::finished.Subscribe(listener, [&](const std::string& how) { heard.push_back(how); });
    Publisher::Finish("done");
    // The event is static and outlives this test, while the handler refers to a local vector.
    // Ending the listener keeps later raises from reaching it.
    listener.End();
    Publisher::Finish("again");
    EXPECT_EQ(heard, (std::vector<std::string>{"done"}));
}
