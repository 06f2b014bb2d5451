/*
 * Builds the hire menu's rows and passes events between them, the buttons and the spawner. A row's
 * tap goes through OnDefenderSelect to the spawner, and a refusal returns as NotEnoughMoney, which
 * grows the popup and then shrinks it. Rows are made at creation, while the HUD buttons and the
 * spawner come in through the two Provide calls.
 */
#include "game/characters/DefenderSpawnerUI.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/characters/DefenderData.h"
#include "game/characters/DefenderItemUI.h"
#include "game/characters/DefenderSpawner.h"
#include "game/frame/TweenTool.h"
#include "game/services/Ads.h"

namespace game {

template <class F> void DefenderSpawner_UI::DeclareFields(F& f) {
    f.template Inherit<Screen_UI>()
        .Field("defenderItemUI", &DefenderSpawner_UI::defenderItemUI)
        .Field("closeButton", &DefenderSpawner_UI::closeButton)
        .Field("scrollRect", &DefenderSpawner_UI::scrollRect)
        .Field("contentParent", &DefenderSpawner_UI::contentParent)
        .Optional("defendersData", &DefenderSpawner_UI::defendersData)
        .Field("notEnoughMoneyTextParent", &DefenderSpawner_UI::notEnoughMoneyTextParent)
        .Field("popupTweenData", &DefenderSpawner_UI::popupTweenData);
}

ENGINE_REGISTER_COMPONENT(DefenderSpawner_UI);

void DefenderSpawner_UI::OnCreate() {
    Screen_UI::OnCreate();
    SpawnDefenderItems();
}

void DefenderSpawner_UI::SpawnDefenderItems() {
    if (!defenderItemUI) return;
    // One row per entry, in list order; defendersData is optional in content, and an empty list
    // gives a menu without rows.
    for (const DefenderData* data : defendersData) {
        auto* row = engine::Instantiate<DefenderItem_UI>(*defenderItemUI,
                                                         contentParent ? &contentParent->transform() : nullptr);
        if (!row) continue;
        row->ProvideDefenderData(data);
        row->OnDefenderSelect.Subscribe(Life(), [this](DefenderItem_UI* item) { OnDefenderSelect(item); });
        _items.emplace_back(row);
    }
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(1);
}

// Call it once, before the DefenderSpawner is built: each call subscribes anew, and the spawner's
// constructor looks up the delete-all button stored here.
void DefenderSpawner_UI::ProvideButtons(engine::Button* openButton, engine::Button* deleteAllDefendersButton) {
    _openButton = openButton;
    _deleteAllDefenedersButton = deleteAllDefendersButton;
    if (deleteAllDefendersButton) {
        deleteAllDefendersButton->onClick.Subscribe(Life(), [this] { DeleteAllDefenders(); });
        // Hidden until SpawnDefender places the first defender and shows it.
        deleteAllDefendersButton->gameObject().SetActive(false);
    }
    if (openButton) {
        openButton->gameObject().SetActive(true);
        openButton->onClick.Subscribe(Life(), [this] { Show(); });
    }
    if (closeButton) {
        closeButton->onClick.Subscribe(Life(), [this] { Hide(); });
        // Asked as the fade-out starts; without the ads object (the scene opened on its own) there is none.
        closeButton->onClick.Subscribe(Life(), [] {
            if (Ads* ads = Ads::Singleton()) ads->DefendersShopCloseInter();
        });
    }
}

void DefenderSpawner_UI::ProvideDefenderSpawner(DefenderSpawner* spawner) {
    _spawner = spawner;
    if (spawner) spawner->NotEnoughMoney.Subscribe(Life(), [this] { OnNotEnoughMoney(); });
}

// Touches only the rows; the defenders themselves are sent away by the spawner's own listener on
// the same click.
void DefenderSpawner_UI::DeleteAllDefenders() {
    for (auto& item : _items)
        if (item) item->OnAllDefendersDeleted();
}

void DefenderSpawner_UI::OnDefenderSelect(DefenderItem_UI* defenderItem) {
    // The row goes along with its data so that the spawner can report the placed defender back to
    // it.
    if (defenderItem) OnDefenderItemSelected.Raise(defenderItem->CurrentData(), defenderItem);
}

void DefenderSpawner_UI::OnNotEnoughMoney() {
    engine::Transform* popup = notEnoughMoneyTextParent.Get();
    if (!popup) return;
    // HidePopup is the completion callback, so the popup shrinks only after it has reached full
    // size.
    TweenTool::ScaleTool(engine::Vector3::zero(), engine::Vector3::one(), popupTweenData, popup,
                         [this] { HidePopup(); }, Life().Watch());
}

void DefenderSpawner_UI::HidePopup() {
    engine::Transform* popup = notEnoughMoneyTextParent.Get();
    if (!popup) return;
    // No completion callback is passed, so the sequence ends here.
    TweenTool::ScaleToolWithDelay(engine::Vector3::one(), engine::Vector3::zero(), popupTweenData, popup, nullptr,
                                  Life().Watch());
}

void DefenderSpawner_UI::OnShowStartEvent() {
    Screen_UI::OnShowStartEvent();
    if (closeButton) closeButton->gameObject().SetActive(true);
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(1);
}

void DefenderSpawner_UI::OnHideStartEvent() {
    Screen_UI::OnHideStartEvent();
    // Taken away as the hide starts, so a second tap during the fade-out cannot run Hide or the
    // interstitial request again.
    if (closeButton) closeButton->gameObject().SetActive(false);
}

} // namespace game
