#pragma once
#include <SDL_events.h>

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace garden_app {

class GameWindow;

// Feeds window events to the engine's input: the left mouse button is touch 0 (down, drag, up), real
// touches are touches 1 and up, keys go by their engine names (what they do with the on-screen controls is
// the engine's KeyControls, as for scripted keys), the wheel scrolls the UI under the pointer. Window
// coordinates (top-left origin, points) become screen pixels with the origin at the bottom left.
class WindowInput {
public:
    explicit WindowInput(const GameWindow& window) : _window(window) {}

    // True when the event was input (and has been passed on).
    bool Handle(const SDL_Event& event);
    // Lets go of every held key, the mouse and every finger, so nothing stays held while the window
    // is away.
    void ReleaseAll();

private:
    static constexpr int kFirstFingerId = 1;
    engine::Vector2 MousePixels(int x, int y) const;
    engine::Vector2 FingerPixels(float x, float y) const;
    int FingerSlot(SDL_FingerID id, bool claim);

    const GameWindow& _window;
    bool _mouseDown = false;
    engine::Vector2 _mouseAt;
    // Engine finger id - kFirstFingerId -> SDL finger, for the touches that are down.
    struct Finger {
        bool down = false;
        SDL_FingerID id = 0;
        engine::Vector2 at;
    };
    std::array<Finger, 15> _fingers{};
    // The engine name each held key went down with, so the release matches even if the layout changed.
    std::array<const char*, SDL_NUM_SCANCODES> _held{};
};

} // namespace garden_app
