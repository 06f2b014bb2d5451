#pragma once
// Defined in the header on purpose: built into the support library, this set-up filled a content database
// that the test program's engine never read (its scene list stayed empty).
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/time/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace testing_support {

// The game's own content served to a fresh engine, with preferences in a fresh data directory. The screen,
// input, preferences, content, wall clock and time scale are put back after each test.
class GameContentTest : public ::testing::Test {
protected:
    TempDir data;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        using namespace engine;
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        Application::SetPersistentDataPath(data.path());
        Preferences::Reset();
        Preferences::Load(data.path());
        Screen::SetSize(1280, 720);
        Input::Reset();
        MakeEngine();
    }
    void TearDown() override {
        using namespace engine;
        engine.reset();
        Input::Reset();
        Preferences::Reset();
        ContentDatabase::Instance().Clear();
        WallClock::UseSystem();
        Time::SetTimeScale(1);
        Screen::SetSize(1280, 720);
    }
    // The same data directory as a new run would find it.
    void Restart() {
        engine::Preferences::Save();
        engine.reset();
        engine::Preferences::Reset();
        engine::Preferences::Load(data.path());
        MakeEngine();
    }
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i)
            engine->Step(dt);
    }

private:
    void MakeEngine() {
        engine = std::make_unique<engine::Engine>();
        engine::ContentDatabase::Instance().ServeScenes(*engine);
    }
};

} // namespace testing_support
