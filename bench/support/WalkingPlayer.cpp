/*
 * Looks the joystick up once, at construction, so the scene must be loaded first; Step then needs
 * a non-null stick.
 */
#include "bench/support/WalkingPlayer.h"

#include "engine/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/entry/GameEntryPoint.h"

#include <cmath>

namespace bench {

WalkingPlayer::WalkingPlayer(engine::Engine& engine) {
    auto* entry = engine.scene().FindObjectOfType<game::GameEntryPoint>();
    if (entry && entry->GetPlayerBehaviour()) stick = entry->GetPlayerBehaviour()->Inputs().MovementJoystick();
}

void WalkingPlayer::Step() {
    // Radians: a full turn takes about 1571 steps, some 17 s at 90 a second.
    angle += 0.004f;
    stick->SetKeyDirection({std::sin(angle), std::cos(angle)});
}

} // namespace bench
