#pragma once
// The game's own content in a fresh data directory, with helpers that touch the HUD as a finger would.

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameContentTest.h"

#include <gtest/gtest.h>

namespace player_testing {

using namespace engine;

constexpr float kFrame = 1.0f / 90;

class PlayerContentTest : public testing_support::GameContentTest {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(kFrame);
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
