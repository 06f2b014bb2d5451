/*
 * Turns seconds into text by flooring the quotient and the remainder by 60 separately: 125.9 gives
 * 2 and 5, hence "02:05".
 */
#include "game/frame/CountdownText.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string CountdownText::Format(float seconds) {
    int minutes = engine::Mathf::FloorToInt(seconds / 60);
    int rest = engine::Mathf::FloorToInt(std::fmod(seconds, 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

} // namespace game
