/*
 * Translates an SDL key into a constant name in two stages: first by the symbol the layout gives,
 * then by physical scancode for what is left. The results point at static strings, so callers
 * never free them.
 */
#include "app/garden/window/KeyNames.h"

namespace garden_app {
namespace {

// The tables are indexed by distance from the first key of a range, so their order has to follow
// SDL's.
constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
// SDL lists the keypad 1..9 and then 0.
constexpr const char* kKeypad[] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                   "Keypad6", "Keypad7", "Keypad8", "Keypad9", "Keypad0"};
constexpr const char* kFunction[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

} // namespace

const char* EngineKeyName(const SDL_Keysym& key) {
    // SDL's letter symbols are consecutive character codes: the symbol for c is 2 past a and gives
    // "C".
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return kLetters[key.sym - SDLK_a];
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return kDigits[key.sym - SDLK_0];
    SDL_Scancode s = key.scancode;
    // Keypad digits have symbols of their own, outside the ranges above, so they arrive here.
    // Keypad 0 is 9 past keypad 1 and takes the last entry.
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) return kKeypad[s - SDL_SCANCODE_KP_1];
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return kFunction[s - SDL_SCANCODE_F1];
    switch (s) {
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return "Return";
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_LCTRL: return "LeftControl";
    case SDL_SCANCODE_RCTRL: return "RightControl";
    case SDL_SCANCODE_LALT: return "LeftAlt";
    case SDL_SCANCODE_RALT: return "RightAlt";
    case SDL_SCANCODE_UP: return "UpArrow";
    case SDL_SCANCODE_DOWN: return "DownArrow";
    case SDL_SCANCODE_LEFT: return "LeftArrow";
    case SDL_SCANCODE_RIGHT: return "RightArrow";
    default: return nullptr;
    }
}

} // namespace garden_app
