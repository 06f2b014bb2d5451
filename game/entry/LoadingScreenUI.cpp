/*
 * Puts the start screen up on creation and, if a play button is set, turns its first press into
 * one analytics event followed by the load of playSceneIndex.
 */
#include "game/entry/LoadingScreenUI.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/AnalyticsEventManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingScreen_UI);

void LoadingScreen_UI::OnCreate() {
    Screen_UI::OnCreate();
    Show([this] { AnimateSlider(); });
    if (playButton) playButton->onClick.Subscribe(Life(), [this] { AnimateLoadText(); });
}

void LoadingScreen_UI::AnimateLoadText() {
    // A second press while the scene loads would queue the load again.
    if (_loading) return;
    // Nothing here clears the flag, so later presses also send no second event.
    _loading = true;
    if (loadingText) loadingText->color = engine::Color(1, 1, 1, 1);
    AnalyticsEventManager::OnEvent("PlayButtonPressed");
    engine::SceneManager::LoadScene(playSceneIndex);
}

} // namespace game
