/*
 * Runs tests against the game's content with a live engine and preferences kept in a temporary
 * directory. SetUp loads the content, points the data path and the preferences at that directory,
 * and creates the engine last; TearDown starts with the engine and then resets the process-wide
 * state. Restart keeps content and directory but rebuilds the engine and rereads the preferences,
 * so a test sees just what was stored.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/time/Time.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// The game's own content, a running engine and preferences in a fresh data directory.
class GameContentTest : public ::testing::Test {
protected:
    TempDir data;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(engine::ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        engine::Application::SetPersistentDataPath(data.path());
        engine::Preferences::Reset();
        engine::Preferences::Load(data.path());
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine.reset();
        engine::Preferences::Reset();
        engine::ContentDatabase::Instance().Clear();
        // The clock and the time scale are global, so a test that changed them would otherwise
        // affect the next one.
        engine::WallClock::UseSystem();
        engine::Time::SetTimeScale(1);
    }
    // The same data directory as a new run would find it.
    void Restart() {
        // Saving comes first because the reset drops the values held in memory.
        engine::Preferences::Save();
        engine.reset();
        engine::Preferences::Reset();
        engine::Preferences::Load(data.path());
        engine = std::make_unique<engine::Engine>();
    }
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            engine->Step(dt);
    }
};

} // namespace testing_support
