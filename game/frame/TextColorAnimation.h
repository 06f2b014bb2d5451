#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

// Cycles a text's hue once every 4 seconds of game time.
class TextColorAnimation : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
};

} // namespace game
