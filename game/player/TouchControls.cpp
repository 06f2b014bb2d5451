/*
 * Two touch controls whose presses follow one finger at a time: a pad that turns drags into a look
 * amount, and a button that reports being held and having been clicked. The finger that goes down
 * first keeps the control until it lifts or the control is disabled.
 */
#include "game/player/TouchControls.h"

#include "engine/content/Content.h"
#include "engine/time/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TouchLook);
ENGINE_REGISTER_COMPONENT(JSCustomButton);

void TouchLook::OnPointerDown(const engine::PointerEventData& e) {
    if (_isPointerDown) return;
    _fingerId = e.fingerId;
    _isPointerDown = true;
    _timeSinceLastDrag = 0;
    _pointerPosition = e.position;
    _downFrame = engine::Time::frameCount();
}

bool TouchLook::PointerWentDownThisFrame() const {
    return _isPointerDown && _downFrame == engine::Time::frameCount();
}

void TouchLook::OnDrag(const engine::PointerEventData& e) {
    if (!_isPointerDown || e.fingerId != _fingerId) return;
    // Replaces the last distance; drags are not added up.
    _touchDist = {e.delta.x * touchMultiplier.x, e.delta.y * touchMultiplier.y};
    _timeSinceLastDrag = 0;
    _pointerPosition = e.position;
}

void TouchLook::OnPointerUp(const engine::PointerEventData& e) {
    if (e.fingerId == _fingerId) Release();
}

void TouchLook::FixedUpdate() {
    if (!_isPointerDown) return;
    _timeSinceLastDrag += engine::Time::fixedDeltaTime();
    // A resting finger sends no drags, so the last distance would otherwise keep turning the view.
    if (_timeSinceLastDrag > touchDuration) _touchDist = engine::Vector2::zero();
}

// A pad switched off mid-touch hears no lift: it lets go itself, so the view does not keep turning.
void TouchLook::OnDisable() {
    Release();
}

void TouchLook::Release() {
    _isPointerDown = false;
    _fingerId = -1;
    _touchDist = engine::Vector2::zero();
}

// Reading uses the click up: a second call returns false until the next click.
bool JSCustomButton::IsButtonClicked() {
    const bool clicked = isButtonClicked;
    isButtonClicked = false;
    return clicked;
}

void JSCustomButton::OnPointerDown(const engine::PointerEventData& e) {
    if (isButtonPressed) return;
    _fingerId = e.fingerId;
    isButtonPressed = true;
}

void JSCustomButton::OnPointerUp(const engine::PointerEventData& e) {
    if (e.fingerId != _fingerId) return;
    isButtonPressed = false;
    _fingerId = -1;
}

void JSCustomButton::OnPointerClick(const engine::PointerEventData&) {
    isButtonClicked = true;
}

// Drops the hold, since no lift may follow; an unread click stays.
void JSCustomButton::OnDisable() {
    isButtonPressed = false;
    _fingerId = -1;
}

} // namespace game
