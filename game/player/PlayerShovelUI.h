#pragma once
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class OutlineEffect;
} // namespace engine

namespace game {

// The HUD's references for the shovel's toggle.
struct PlayerShovelUISettings {
    engine::Ref<engine::Button> ShovelSelectButton;
    // Enabled, with its outline, exactly while the shovel is selected (after the first change).
    engine::Ref<engine::Image> ShovelSelectImage;
    engine::Ref<engine::OutlineEffect> ShovelSelectImageOutline;

    template <class F> static void DeclareFields(F& f) {
        f.Field("ShovelSelectButton", &PlayerShovelUISettings::ShovelSelectButton)
            .Field("ShovelSelectImage", &PlayerShovelUISettings::ShovelSelectImage)
            .Field("ShovelSelectImageOutline", &PlayerShovelUISettings::ShovelSelectImageOutline);
    }
};

// The shovel's toggle button: a click selects or deselects the shovel. The image and outline keep
// their authored state until the first change.
class PlayerShovel_UI {
public:
    explicit PlayerShovel_UI(const PlayerShovelUISettings& settings);

    void OnShovelClick();
    void UnSelect();

    bool Selected = false;

private:
    void ShowSelected();

    // A copy: the HUD that holds the record may go first when the scene ends.
    PlayerShovelUISettings _settings;
    engine::Lifetime _life;
};

} // namespace game
