#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace garden_app {

// The window's stand-in for an ad on screen: a full-screen panel over everything, kept across scene
// loads while the local ads service shows an ad; a click on it closes the ad.
class AdPlaceholder {
public:
    // Called once a frame before the game's frame.
    void Update(engine::Scene& scene);

private:
    engine::Ref<engine::GameObject> _panel;
};

} // namespace garden_app
