/*
 * Keeps one flag for the shovel and pushes it to the image and outline after each change, whether
 * that comes from the button or from UnSelect.
 */
#include "game/player/PlayerShovelUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OutlineEffect.h"

namespace game {

PlayerShovel_UI::PlayerShovel_UI(const PlayerShovelUISettings& settings) : _settings(settings) {
    if (engine::Button* button = _settings.ShovelSelectButton.Get())
        button->onClick.Subscribe(_life, [this] { OnShovelClick(); });
}

void PlayerShovel_UI::OnShovelClick() {
    // Two clicks in a row end where they began: false, true, false.
    Selected = !Selected;
    ShowSelected();
}

void PlayerShovel_UI::UnSelect() {
    Selected = false;
    ShowSelected();
}

void PlayerShovel_UI::ShowSelected() {
    if (engine::Image* image = _settings.ShovelSelectImage.Get()) image->SetEnabled(Selected);
    if (engine::OutlineEffect* outline = _settings.ShovelSelectImageOutline.Get())
        outline->SetEnabled(Selected);
}

} // namespace game
