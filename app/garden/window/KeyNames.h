#pragma once
#include <SDL_keyboard.h>

namespace garden_app {

// The engine's name of a key (see engine/input/Input.h), or null for keys the game has no name for.
// Letters and digits follow the keyboard layout; the others are read by position.
const char* EngineKeyName(const SDL_Keysym& key);

} // namespace garden_app
