/*
 * Checks the order in which the update system calls its registered objects, and what happens when
 * one is registered in the middle of a pass. Recording objects append their name and phase to one
 * log, which is compared after each engine step.
 */
#include "engine/Engine.h"
#include "game/frame/UpdateSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace {

struct Recording : IUpdatable {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onTick;
    // Keeps a plain pointer to the caller's log, so the log has to outlive the object.
    Recording(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Tick() override {
        log->push_back(name + ".Tick");
        if (onTick) onTick();
    }
    void FixedTick() override { log->push_back(name + ".FixedTick"); }
    void LateTick() override { log->push_back(name + ".LateTick"); }
};

} // namespace

TEST(UpdateSystemTest, TicksInRegistrationOrderAndRegistrationsDuringAPassWait) {
    Engine engine;
    auto* loop = engine.scene().CreateGameObject("UpdateSystem")->AddComponent<UpdateSystem>();
    std::vector<std::string> log;
    Recording player("player", &log), plants("plants", &log), bot("bot", &log);
    loop->AddUpdatable(&player);
    loop->AddUpdatable(&plants);
    // Gets start-up out of the way, and the log is cleared so that the comparisons below cover
    // just the steps that follow.
    engine.Step(0); // Start
    log.clear();
    bool added = false;
    plants.onTick = [&] {
        // The flag keeps the second frame from registering the bot again, as plants ticks there
        // too.
        if (!added) loop->AddUpdatable(&bot);
        added = true;
    };
    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"player.FixedTick", "plants.FixedTick", "player.Tick", "plants.Tick",
                                             "player.LateTick", "plants.LateTick", "bot.LateTick"}))
        << "the bot registered during the frame pass is first ticked by the next pass";
    log.clear();
    // The first step was long enough for a fixed pass, this one is not, so no FixedTick entries
    // appear. The bot now takes its place last in both passes.
    engine.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"player.Tick", "plants.Tick", "bot.Tick", "player.LateTick",
                                             "plants.LateTick", "bot.LateTick"}));
}
