/*
 * Declares a component whose references are filled by name and handed out through getters. Most
 * getters look the object up on the spot and return a raw pointer that can be null, so callers
 * test it at each use. Input flows the other way: other code hands over the player's input object
 * once through SetupInputs, and the Virtual calls pass touches on to it while it lives. The
 * private state below covers that link, the icon's cycle and the safe-area helper.
 */
#pragma once
#include <memory>

#include "engine/content/TemplateRef.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/frame/TweenData.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerShovelUI.h"
#include "game/player/SafeArea.h"

namespace engine {
// Names are enough here, because the header uses these types only through pointers and reference
// wrappers. Code that calls into one needs its full header.
class Button;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace game {

class JSCustomButton;
class Screen_UI;
class TouchLook;
class WayfarerInputs;

// The in-game HUD. It holds every HUD control, most of which other parts of the game drive; its own
// work is the safe-area fit, the settings panel, making the stick and look pad for the movement input,
// the jump and sprint buttons, the row-full icon and the "3", "2", "1" countdown before a timed
// interstitial.
class PlayerUIController : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Takes no ownership. Null is accepted and detaches the current inputs.
    void SetupInputs(WayfarerInputs* inputs);
    // Each call makes a new stick under the inputs parent and the HUD keeps no pointer to it, so
    // the caller has to hold on to the result.
    engine::Joystick* InstantiateAndGetJoystick();
    TouchLook* InstantiateAndGetTouchLook();

    // Runs on a click of the jump button, and does nothing without live inputs.
    void VirtualJumpInput();
    // The vector goes on unchanged: no scaling or dead zone is applied here.
    void VirtualMoveInput(engine::Vector2 virtualMoveDirection);
    void VirtualLookInput(engine::Vector2 virtualLookDirection);

    void ShowFullRowIcon();
    // The second half of the icon's cycle, called when the growing ends. A direct call starts the
    // shrink from full size, whatever the icon's present x and y.
    void HideFullRowIcon();
    void OnInterstitial();

    engine::RectTransform* SafeAreaRect() const { return safeAreaRect.Get(); }
    engine::Button* AttackButton() const { return attackButton.Get(); }
    engine::Button* JumpButton() const { return jumpButton.Get(); }
    engine::Button* SettingsScreenOpenButton() const { return settingsScreenOpenButton.Get(); }
    engine::Button* SettingsScreenCloseButton() const { return settingsScreenCloseButton.Get(); }
    Screen_UI* SettingsScreen() const { return settingsScreen.Get(); }
    JSCustomButton* SprintButton() const { return sprintButton.Get(); }
    engine::RectTransform* InputsParent() const { return inputsParent.Get(); }
    engine::RectTransform* ShopsParent() const { return shopsParent.Get(); }
    engine::Text* MoneyText() const { return moneyText.Get(); }
    engine::Button* InventoryButton() const { return inventoryButton.Get(); }
    engine::Button* CloseInventoryButton() const { return closeInventoryButton.Get(); }
    // Refers to the HUD's own record, so it is valid only as long as the HUD. Whoever may outlive
    // the HUD needs a copy.
    const PlayerInventoryUISettings& InventoryUISettings() const { return inventoryUISettings; }
    // The game:: prefix is needed: inside the class the plain name means this getter, not the
    // type.
    const game::PlayerShovelUISettings& PlayerShovelUISettings() const { return playerShovelUISettings; }
    engine::Slider* SensSlider() const { return sensSlider.Get(); }
    engine::Text* PlantNameText() const { return plantNameText.Get(); }
    engine::Text* PlantProgressText() const { return plantProgressText.Get(); }
    engine::Image* PlantProgressSliderImage() const { return plantProgressSliderImage.Get(); }
    Screen_UI* InfoScreen() const { return infoScreen.Get(); }
    engine::Button* OpenDefendersMenuButton() const { return openDefendersMenuButton.Get(); }
    engine::Button* DeleteAllDefendersButton() const { return deleteAllDefendersButton.Get(); }

    engine::Transform* RowFullIcon() const { return rowFullIconParent.Get(); }
    // True from the start of the growth to the end of the shrink.
    bool IsRowFullPlaying() const { return _isRowFullPlaying; }
    engine::Text* InterstitialText() const { return interstitialText.Get(); }
    engine::GameObject* InterstitialTextParent() const { return interstitialTextParent.Get(); }

    template <class F>

    static void DeclareFields(F& f);

private:
    engine::Routine InterstitialCountdown();
    engine::Transform* InputsTransform() const;
    // The pointer is not cleared when the inputs are destroyed, so a non-null value alone proves
    // nothing; the watch must agree.
    bool HasInputs() const { return _wayfarerInputs && _inputsLife.Alive(); }

    engine::Ref<engine::RectTransform> safeAreaRect;
    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Button> jumpButton;
    engine::Ref<engine::Button> settingsScreenOpenButton;
    engine::Ref<engine::Button> settingsScreenCloseButton;
    engine::Ref<Screen_UI> settingsScreen;
    engine::Ref<JSCustomButton> sprintButton;
    // A template to copy from, not an object in the scene. The same goes for the look pad below.
    engine::TemplateRef<engine::Joystick> moveJoystick;
    engine::TemplateRef<TouchLook> touchLook;
    engine::Ref<engine::RectTransform> inputsParent;
    engine::Ref<engine::RectTransform> shopsParent;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Button> inventoryButton;
    engine::Ref<engine::Button> closeInventoryButton;
    PlayerInventoryUISettings inventoryUISettings;
    game::PlayerShovelUISettings playerShovelUISettings;
    engine::Ref<engine::Slider> sensSlider;
    engine::Ref<engine::Text> plantNameText;
    engine::Ref<engine::Text> plantProgressText;
    engine::Ref<engine::Image> plantProgressSliderImage;
    engine::Ref<Screen_UI> infoScreen;
    engine::Ref<engine::Button> openDefendersMenuButton;
    engine::Ref<engine::Button> deleteAllDefendersButton;

    // Shared by the growing and the shrinking, so a change here affects both.
    TweenData rowFullTweenData;
    engine::Ref<engine::Transform> rowFullIconParent;
    bool _isRowFullPlaying = false;
    engine::Ref<engine::Text> interstitialText;
    engine::Ref<engine::GameObject> interstitialTextParent;
    // Null until Awake, because the helper fits the rect in its constructor and so needs
    // safeAreaRect to be filled first.
    std::unique_ptr<SafeArea> _safeArea;
    // Not owned; use it only after HasInputs has returned true.
    WayfarerInputs* _wayfarerInputs = nullptr;
    engine::LifeWatch _inputsLife;
};

} // namespace game
