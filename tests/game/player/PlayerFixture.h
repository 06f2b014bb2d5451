#pragma once
// The game's own content in a fresh data directory, with helpers that touch the HUD as a finger would.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace player_testing {

using namespace engine;

constexpr float kFrame = 1.0f / 90;

class PlayerContentTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
    std::unique_ptr<Engine> eng;

    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        Application::SetPersistentDataPath(data.path());
        Preferences::Reset();
        Preferences::Load(data.path());
        Screen::SetSize(1280, 720);
        Input::Reset();
        eng = std::make_unique<Engine>();
        ContentDatabase::Instance().ServeScenes(*eng);
    }
    void TearDown() override {
        eng.reset();
        Input::Reset();
        Preferences::Reset();
        ContentDatabase::Instance().Clear();
        Time::SetTimeScale(1);
        Screen::SetSize(1280, 720);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            eng->Step(kFrame);
    }
    void RunFor(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The middle of a control on the screen, as this frame lays it out.
    static Vector2 CentreOf(const GameObject& object) {
        EventSystem* events = EventSystem::Get();
        events->RefreshLayout();
        for (const UiElement& e : events->elements())
            if (e.rect && &e.rect->gameObject() == &object)
                return {e.screenRect.x + e.screenRect.width * 0.5f,
                        e.screenRect.y + e.screenRect.height * 0.5f};
        ADD_FAILURE() << object.name() << " is not laid out";
        return {};
    }
    // A touch event, taking effect with the next frame.
    static void Touch(int finger, Vector2 at, TouchPhase phase) { Input::InjectTouch(finger, at, phase); }
};

} // namespace player_testing
