/*
 * Shifts the hue of the text on its own object a little each frame and keeps saturation and value
 * as read.
 */
#include "game/frame/TextColorAnimation.h"

#include "engine/content/Content.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

ENGINE_REGISTER_COMPONENT(TextColorAnimation);

void TextColorAnimation::Awake() { _text = GetComponent<engine::Text>(); }

void TextColorAnimation::Update() {
    if (!_text || !_text->gameObject().activeInHierarchy()) return;
    float h, s, v;
    engine::Color::RGBToHSV(_text->color, h, s, v);
    h += engine::Time::deltaTime() * 0.25f;
    // Dropping the whole part wraps the hue into 0 to 1: 1.1 becomes 0.1.
    h -= std::floor(h);
    _text->color = engine::Color::HSVToRGB(h, s, v);
}

} // namespace game
