#pragma once
#include "engine/core/Ref.h"
#include "game/frame/Screen_UI.h"
#include "game/services/AdInit.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// The start screen: shows itself, and its play button loads the game scene (once, however often it
// is pressed).
class LoadingScreen_UI : public Screen_UI {
public:
    void OnCreate() override;
    void AnimateSlider() {}
    void AnimateLoadText();

    template <class F>
    static void DeclareFields(F& f) {
        f.template Inherit<Screen_UI>()
            .Field("loadingText", &LoadingScreen_UI::loadingText)
            .Field("playButton", &LoadingScreen_UI::playButton)
            .Field("playSceneIndex", &LoadingScreen_UI::playSceneIndex)
            .Optional("adInit", &LoadingScreen_UI::adInit);
    }

private:
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Button> playButton;
    int playSceneIndex = 1;
    // The services object of the scene; nothing reads it.
    engine::Ref<AdInit> adInit;
    bool _loading = false;
};

} // namespace game
