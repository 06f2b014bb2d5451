/*
 * Connects the HUD's controls to the player's inputs, the settings screen and the ad countdown.
 * Awake and Start wire what the HUD can reach by itself; SetupInputs supplies the inputs later,
 * and until then the jump, sprint, move and look calls are dropped by the HasInputs check. Two
 * sequences run over time: the full-row icon, which grows and shrinks under a flag that blocks
 * overlap, and the interstitial countdown, a routine bound to the HUD's life.
 */
#include "game/player/PlayerUIController.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OutlineEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenTool.h"
#include "game/player/TouchControls.h"
#include "game/player/WayfarerInputs.h"
#include "game/services/Ads.h"

namespace game {

// Each string is the key a member is bound to, separate from the member's own name, so renaming a
// member leaves its key alone. The body sits in this source file, so other source files can't
// instantiate it for themselves.
template <class F>

void PlayerUIController::DeclareFields(F& f) {
    f.Field("SafeAreaRect", &PlayerUIController::safeAreaRect)
        .Field("AttackButton", &PlayerUIController::attackButton)
        .Field("JumpButton", &PlayerUIController::jumpButton)
        .Field("SettingsScreenOpenButton", &PlayerUIController::settingsScreenOpenButton)
        .Field("SettingsScreenCloseButton", &PlayerUIController::settingsScreenCloseButton)
        .Field("SettingsScreen", &PlayerUIController::settingsScreen)
        .Field("SprintButton", &PlayerUIController::sprintButton)
        .Field("MoveJoystick", &PlayerUIController::moveJoystick)
        .Field("TouchLook", &PlayerUIController::touchLook)
        .Field("InputsParent", &PlayerUIController::inputsParent)
        .Field("ShopsParent", &PlayerUIController::shopsParent)
        .Field("MoneyText", &PlayerUIController::moneyText)
        .Field("InventoryButton", &PlayerUIController::inventoryButton)
        .Field("CloseInventoryButton", &PlayerUIController::closeInventoryButton)
        .Field("InventoryUISettings", &PlayerUIController::inventoryUISettings)
        .Field("PlayerShovelUISettings", &PlayerUIController::playerShovelUISettings)
        .Field("SensSlider", &PlayerUIController::sensSlider)
        .Field("PlantNameText", &PlayerUIController::plantNameText)
        .Field("PlantProgressText", &PlayerUIController::plantProgressText)
        .Field("PlantProgressSliderImage", &PlayerUIController::plantProgressSliderImage)
        .Field("InfoScreen", &PlayerUIController::infoScreen)
        .Field("OpenDefendersMenuButton", &PlayerUIController::openDefendersMenuButton)
        .Field("DeleteAllDefendersButton", &PlayerUIController::deleteAllDefendersButton)
        .Field("rowFullTweenData", &PlayerUIController::rowFullTweenData)
        .Field("rowFullIconParent", &PlayerUIController::rowFullIconParent)
        .Field("interstitialText", &PlayerUIController::interstitialText)
        .Field("interstitialTextParent", &PlayerUIController::interstitialTextParent);
}

ENGINE_REGISTER_COMPONENT(PlayerUIController);

void PlayerUIController::Awake() {
    // The constructor does the fitting. On a screen 2000 wide with a safe area from x 100 and 1800
    // wide, the anchors run from 0.05 to 0.95. A null rect is left alone.
    _safeArea = std::make_unique<SafeArea>(safeAreaRect.Get());
    // Hidden until the first full row. This zeroes z as well, and the tweens below carry z over,
    // so the icon grows from (0, 0, 0) to (1, 1, 0) unless something else sets its z.
    if (engine::Transform* icon = rowFullIconParent.Get()) icon->SetLocalScale(engine::Vector3::zero());
    if (engine::Button* open = settingsScreenOpenButton.Get())
        open->onClick.Subscribe(Life(), [this] {
            // The screen is looked up at each click, so a click after it has gone does nothing.
            if (Screen_UI* screen = settingsScreen.Get()) screen->Show();
        });
    if (engine::Button* close = settingsScreenCloseButton.Get())
        close->onClick.Subscribe(Life(), [this] {
            if (Screen_UI* screen = settingsScreen.Get()) screen->Hide();
        });
}

// The ad placements object is made in the same start-up step as the HUD, so it exists by now.
void PlayerUIController::Start() {
    if (Ads* ads = Ads::Singleton()) ads->OnInterstitial.Subscribe(Life(), [this] { OnInterstitial(); });
}

void PlayerUIController::Update() {
    // Polled, unlike the jump's click event: sprint is sent again on every frame the button is
    // held.
    if (JSCustomButton* sprint = sprintButton.Get(); sprint && sprint->isButtonPressed && HasInputs())
        _wayfarerInputs->SprintInput();
}

// Call it once: each call adds another jump handler, so after two calls one click would send two
// jumps.
void PlayerUIController::SetupInputs(WayfarerInputs* inputs) {
    _wayfarerInputs = inputs;
    // Kept beside the raw pointer, which can't show by itself that the inputs have been destroyed.
    // Null inputs get an empty watch.
    _inputsLife = inputs ? inputs->Life().Watch() : engine::LifeWatch{};
    if (engine::Button* jump = jumpButton.Get())
        jump->onClick.Subscribe(Life(), [this] { VirtualJumpInput(); });
}

engine::Transform* PlayerUIController::InputsTransform() const {
    engine::RectTransform* parent = inputsParent.Get();
    return parent ? &parent->transform() : nullptr;
}

engine::Joystick* PlayerUIController::InstantiateAndGetJoystick() {
    // Without a template there is no stick, so callers must be ready for null.
    if (!moveJoystick) return nullptr;
    return engine::Instantiate<engine::Joystick>(*moveJoystick, InputsTransform());
}

// The pad covers the whole view of the world, so it goes beneath the stick made before it: a touch on the
// stick stays the stick's, and every other HUD control lies above both.
TouchLook* PlayerUIController::InstantiateAndGetTouchLook() {
    if (!touchLook) return nullptr;
    TouchLook* pad = engine::Instantiate<TouchLook>(*touchLook, InputsTransform());
    if (pad) pad->transform().SetAsFirstSibling();
    return pad;
}

void PlayerUIController::VirtualJumpInput() {
    if (HasInputs()) _wayfarerInputs->JumpInput();
}

void PlayerUIController::VirtualMoveInput(engine::Vector2 virtualMoveDirection) {
    if (HasInputs()) _wayfarerInputs->MoveInput(virtualMoveDirection);
}

void PlayerUIController::VirtualLookInput(engine::Vector2 virtualLookDirection) {
    if (HasInputs()) _wayfarerInputs->LookInput(virtualLookDirection);
}

void PlayerUIController::ShowFullRowIcon() {
    engine::Transform* icon = rowFullIconParent.Get();
    // A request made while the icon is showing is dropped, not queued. The flag stays up through
    // the growth, the wait and the shrink.
    if (_isRowFullPlaying || !icon) return;
    _isRowFullPlaying = true;
    const float z = icon->localScale().z;
    TweenTool::ScaleTool({0, 0, z}, {1, 1, z}, rowFullTweenData, icon, [this] { HideFullRowIcon(); });
}

void PlayerUIController::HideFullRowIcon() {
    engine::Transform* icon = rowFullIconParent.Get();
    if (!icon) {
        // The icon went away before the shrink began, so no tween will lower the flag; left up, it
        // would block every later request.
        _isRowFullPlaying = false;
        return;
    }
    const float z = icon->localScale().z;
    // The delay before the shrink is how long the icon stands at full size.
    TweenTool::ScaleToolWithDelay({1, 1, z}, {0, 0, z}, rowFullTweenData, icon,
                                  [this] { _isRowFullPlaying = false; });
}

void PlayerUIController::OnInterstitial() {
    Ads* ads = Ads::Singleton();
    // Only the panel depends on an ad being available; the countdown below starts either way.
    if (engine::GameObject* panel = interstitialTextParent.Get();
        panel && ads && ads->IsInterstitalAvialiabe())
        panel->SetActive(true);
    // Watching the HUD's life keeps the routine from running on with a destroyed controller.
    engine::Scheduler::Current().Start(InterstitialCountdown(), Life().Watch());
}

engine::Routine PlayerUIController::InterstitialCountdown() {
    static constexpr const char* kDigits[] = {"3", "2", "1"};
    for (const char* digit : kDigits) {
        // Looked up anew for each digit, because the text may go away during a one-second wait.
        if (engine::Text* text = interstitialText.Get()) text->text = digit;
        co_await engine::WaitForSeconds{1};
    }
    // Reached after three waits of one second, for 3, 2 and 1. The ads object is fetched again
    // since it may have gone meanwhile, and it is called before the panel is hidden.
    if (Ads* ads = Ads::Singleton()) ads->TimerInter();
    if (engine::GameObject* panel = interstitialTextParent.Get()) panel->SetActive(false);
}

} // namespace game
