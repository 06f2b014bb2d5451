/*
 * Checks how a StateMachine switches, updates and refuses states by comparing a log of calls with
 * an expected sequence. The states here append a word and their number to one shared list, so a
 * wrong order fails a case just as a missing or extra call does. The first test runs a table of
 * cases, each on a new machine with the same four registered classes; the second registers one
 * class twice.
 */
#include "engine/core/Debug.h"
#include "game/frame/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// Shared by the state classes here, so each case clears it first; otherwise the last case's
// entries would stand in front of its own.
std::vector<std::string> g_log;

template <int N>
struct Named : State {
    using State::State;
    // Runs inside EnterState after the log line, so a case can ask for a switch while entering is
    // still under way.
    std::function<void()> onEnter;
    void EnterState() override {
        g_log.push_back("enter" + std::to_string(N));
        if (onEnter) onEnter();
    }
    void ExitState() override { g_log.push_back("exit" + std::to_string(N)); }
    void UpdateState() override { g_log.push_back("update" + std::to_string(N)); }
};
using A = Named<1>;
using B = Named<2>;
// Logs the same number as A, so enter1, exit1, enter1 shows that the exact class decides, not the
// base.
struct DerivedFromA : A {
    using A::A;
};
struct Unregistered : State {
    using State::State;
};
struct Final : Named<3> {
    using Named<3>::Named;
    bool IsFinal() const override { return true; }
};

} // namespace

TEST(StateMachineTest, SwitchingRules) {
    struct Case {
        const char* name;
        std::function<void(StateMachine&)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"first switch only enters", [](StateMachine& m) { m.SetState<A>(); }, {"enter1"}},
        {"same class does nothing", [](StateMachine& m) { m.SetState<A>(); m.SetState<A>(); }, {"enter1"}},
        {"unregistered class does nothing",
         [](StateMachine& m) { m.SetState<A>(); m.SetState<Unregistered>(); m.UpdateCurrentState(); },
         {"enter1", "update1"}},
        {"switch exits then enters", [](StateMachine& m) { m.SetState<A>(); m.SetState<B>(); }, {"enter1", "exit1", "enter2"}},
        {"derived class is another class", [](StateMachine& m) { m.SetState<DerivedFromA>(); m.SetState<A>(); },
         {"enter1", "exit1", "enter1"}},
        {"re-entrant switch from EnterState runs to the end",
         [](StateMachine& m) {
             m.GetState<A>()->onEnter = [&m] { m.SetState<B>(); };
             m.SetState<A>();
             m.UpdateCurrentState();
         },
         {"enter1", "exit1", "enter2", "update2"}},
        {"a final state is never left",
         [](StateMachine& m) { m.SetState<A>(); m.SetState<Final>(); m.SetState<B>(); m.UpdateCurrentState(); },
         {"enter1", "exit1", "enter3", "update3"}},
        {"no current state: updates do nothing", [](StateMachine& m) { m.UpdateCurrentState(); m.FixedUpdateCurrentState(); }, {}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        StateMachine m;
        m.AddState(std::make_unique<A>(&m));
        m.AddState(std::make_unique<B>(&m));
        m.AddState(std::make_unique<DerivedFromA>(&m));
        m.AddState(std::make_unique<Final>(&m));
        c.act(m);
        EXPECT_EQ(g_log, c.expected) << c.name;
    }
}

TEST(StateMachineTest, ASecondStateOfAClassIsRefused) {
    engine::LogCapture log;
    StateMachine m;
    auto first = std::make_unique<A>(&m);
    // Taken before the move, which leaves first empty.
    A* kept = first.get();
    EXPECT_TRUE(m.AddState(std::move(first)));
    EXPECT_FALSE(m.AddState(std::make_unique<A>(&m)));
    EXPECT_EQ(m.GetState<A>(), kept);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "State (anonymous namespace)::Named<1> is already registered");
}
