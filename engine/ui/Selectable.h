#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Base of the controls a player operates (buttons, sliders).
class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag and that of every enabled canvas group above it.
    bool IsInteractable() const;
};

} // namespace engine
