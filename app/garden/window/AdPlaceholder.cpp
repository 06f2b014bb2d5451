#include "app/garden/window/AdPlaceholder.h"

#include "engine/scene/Scene.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/LocalAdsMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace garden_app {

namespace {

engine::RectTransform* FullScreen(engine::GameObject* go) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the object cover its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

} // namespace

void AdPlaceholder::Update(engine::Scene& scene) {
    // With any other ad service the cast gives null, which is treated as no ad showing.
    auto* ads = dynamic_cast<engine::LocalAdsMediation*>(&engine::AdsMediation::Instance());
    engine::LocalAdsManager* showing = ads ? ads->ManagerShowingAd() : nullptr;
    if (!showing) {
        if (_panel) scene.Destroy(_panel.Get());
        _panel = nullptr;
        return;
    }
    if (_panel) return;

    // Created unawake so that the canvas and its sort order are in place before Wake.
    engine::GameObject* root = scene.CreateUnawake("AdPlaceholder");
    FullScreen(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = 10000;
    scene.Wake(*root);
    engine::GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
    FullScreen(panel);
    panel->AddComponent<engine::Image>()->color = engine::Color(0.08f, 0.08f, 0.1f, 0.94f);
    auto* button = panel->AddComponent<engine::Button>();
    engine::GameObject* label = scene.CreateGameObject("Label", &panel->transform());
    FullScreen(label);
    auto* text = label->AddComponent<engine::Text>();
    text->text = showing->AdOnScreen() == engine::AdKind::Rewarded ? "Rewarded video (click to close)"
                                                                   : "Advertisement (click to close)";
    text->color = engine::Color::white();
    text->fontSize = 48;
    text->alignment = engine::TextAlignment::MiddleCenter;
    // The service or its manager may be gone by the time of the click: look them up again.
    button->onClick.Subscribe(root->Life(), [] {
        auto* current = dynamic_cast<engine::LocalAdsMediation*>(&engine::AdsMediation::Instance());
        if (engine::LocalAdsManager* m = current ? current->ManagerShowingAd() : nullptr) m->CloseAdOnScreen();
    });
    // Keeps the panel through a scene change while the ad is still showing.
    scene.DontDestroyOnLoad(root);
    // Holds the root, so destroying it takes the panel and label along.
    _panel = root;
}

} // namespace garden_app
