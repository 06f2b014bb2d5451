#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

using namespace engine;

// A 1280 x 720 screen with one screen-space canvas at scale 1, so canvas units are pixels.
class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Canvas* MakeCanvas(const char* name, int sortOrder = 0) {
        Canvas* c = engine.scene().CreateGameObject(name)->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    Transform* Root() { return &canvas->transform(); }

    RectTransform* Element(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        GameObject* go = engine.scene().CreateGameObject(name, parent ? parent : Root());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // A box placed by its lower-left corner in its parent's lower-left-based pixels.
    RectTransform* Box(const char* name, Rect r, Transform* parent = nullptr) {
        return Element(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    }
    // A box with an image: a touch target.
    Image* Target(const char* name, Rect r, Transform* parent = nullptr) {
        return Box(name, r, parent)->gameObject().AddComponent<Image>();
    }

    void Step() { engine.Step(1.0f / 60); }
    void Touch(int finger, Vector2 at, TouchPhase phase) { Input::InjectTouch(finger, at, phase); }
    // Down, a frame, up at `to`, a frame.
    void Tap(Vector2 at, Vector2 to) {
        Touch(0, at, TouchPhase::Began);
        Step();
        Touch(0, to, TouchPhase::Ended);
        Step();
    }
    void Tap(Vector2 at) { Tap(at, at); }
};

} // namespace ui_test
