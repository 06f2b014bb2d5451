/*
 * Lets the player sell plants and seeds while standing in a trigger area. Entering shows the
 * screen and its buttons slide in; leaving hides it, which slides them out and ends a running
 * sale. Selling single items borrows the inventory window: its cells are switched to shop mode and
 * their selection events lead to the removal and the payment. The connections and cells of a sale
 * are collected together, so that one call can undo them all.
 */
#include "game/shop/SellPoint.h"

#include <cmath>

#include "engine/content/Content.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"

namespace game {

namespace {

// Moves a button and has its layout take the new place at once: a move left for the next layout pass would
// be read against the screen of after a resize and put the button elsewhere.
void MoveTo(engine::Transform& button, engine::Vector3 worldPosition) {
    button.SetPosition(worldPosition);
    LaidOutPosition(button);
}

} // namespace

// Inherit brings in the fields of Screen_UI, so the authored values of the base screen are read
// along with these.
template <class F> void SellPoint_UI::DeclareFields(F& f) {
    f.template Inherit<Screen_UI>()
        .Field("sellAllPlantsButton", &SellPoint_UI::sellAllPlantsButton)
        .Field("sellCurrentItemsButton", &SellPoint_UI::sellCurrentItemsButton)
        .Field("buttonsTweenData", &SellPoint_UI::buttonsTweenData)
        .Field("startXPosition", &SellPoint_UI::startXPosition);
}

ENGINE_REGISTER_COMPONENT(SellPoint_UI);
ENGINE_REGISTER_COMPONENT(SellPoint);

void SellPoint::OnTriggerEnter(engine::Collider& other) {
    // Only an object with a CharacterController opens the screen; other colliders that enter are
    // ignored.
    if (other.GetComponent<engine::CharacterController>() && _sellPointUI) _sellPointUI->Show();
}

void SellPoint::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<engine::CharacterController>() && _sellPointUI) _sellPointUI->Hide();
}

// Rounded to a whole amount of money: a multiplier of 0.5 on a cost of 30 gives 15.
int SellPoint_UI::SeedSellPrice(const PlantSeedData& seed) {
    return engine::Mathf::RoundToInt(seed.SeedSellCostMultiplier * static_cast<float>(seed.SeedCost));
}

// Meant to run once for a screen: each call subscribes to the buttons again and appends their
// transforms again.
void SellPoint_UI::Initialize(PlayerInventory* playerInventory, PlayerInventory_UI* playerInventoryUI,
                              PlayerMoney* playerMoney) {
    _playerInventory = playerInventory;
    _playerInventoryUI = playerInventoryUI;
    _playerMoney = playerMoney;
    if (sellCurrentItemsButton)
        sellCurrentItemsButton->onClick.Subscribe(Life().Watch(), [this] { SellCurrentItem(); });
    if (sellAllPlantsButton)
        sellAllPlantsButton->onClick.Subscribe(Life().Watch(), [this] { SellAllItemsButton(); });
    engine::Button* close = _playerInventoryUI ? _playerInventoryUI->CloseInventoryButton() : nullptr;
    if (close) {
        close->onClick.Subscribe(Life().Watch(), [this] { OnHide(); });
        // The close button belongs to the inventory window and is shown only during a sale;
        // SellCurrentItem turns it on and OnHide turns it off.
        close->gameObject().SetActive(false);
    }
    if (sellCurrentItemsButton) {
        // The resting place has to be read before the loop below moves the buttons to
        // startXPosition. Both the world x and the anchored x are kept, since the anchored one can
        // be measured again after a resize.
        _finalXPosition = LaidOutPosition(*sellCurrentItemsButton).x;
        if (auto* rect = engine::RectTransform::Of(sellCurrentItemsButton->gameObject()))
            _restAnchoredX = rect->anchoredPosition().x;
    }
    // Laid out first: the screen was copied under the HUD a moment ago and its rects are not placed yet.
    for (engine::Button* b : {sellAllPlantsButton.Get(), sellCurrentItemsButton.Get()}) {
        if (!b) continue;
        // The order of this list sets the stagger in Slide: the sell-all button leads and the
        // other follows.
        _buttonTransforms.emplace_back(&b->transform());
        MoveTo(b->transform(), {startXPosition, LaidOutPosition(*b).y, 0});
    }
}

float SellPoint_UI::RestXPosition() {
    auto* rect = sellCurrentItemsButton ? engine::RectTransform::Of(sellCurrentItemsButton->gameObject()) : nullptr;
    // Without a button or its rect there is nothing to measure, so the x found in Initialize, or
    // by the last successful measurement, stays in use.
    if (!rect) return _finalXPosition;
    // Laid out at its authored place for a moment, on the screen as it is now, then put back.
    const engine::Vector3 at = rect->worldPosition();
    // Only x goes back to the authored value; the current y is kept.
    rect->SetAnchoredPosition({_restAnchoredX, rect->anchoredPosition().y});
    const float x = rect->worldPosition().x;
    // The button returns to where it was before the method ends, so measuring does not disturb the
    // slide that starts next.
    MoveTo(rect->transform(), at);
    return x;
}

void SellPoint_UI::Slide(float from, float to) {
    for (std::size_t i = 0; i < _buttonTransforms.size(); ++i) {
        engine::Ref<engine::Transform> t = _buttonTransforms[i];
        engine::TweenOptions o;
        o.ease = buttonsTweenData.AnimationEase;
        // Each button starts one AnimationDelay after the one before: with 0.1 the first starts at
        // once and the second after 0.1 seconds.
        o.delay = static_cast<float>(i) * buttonsTweenData.AnimationDelay;
        // Ties the tween to the life of this screen, while the check on t inside the step covers a
        // button that goes away earlier.
        o.owner = Life().Watch();
        engine::Tween::Float(
            from, to, buttonsTweenData.AnimationDuration,
            [t](float x) {
                if (!t) return;
                // The position is read anew at every step, so the tween drives x alone and leaves
                // y and z as the layout has them.
                engine::Vector3 p = LaidOutPosition(*t);
                MoveTo(*t, {x, p.y, p.z});
            },
            std::move(o));
    }
}

void SellPoint_UI::OnShowStartEvent() {
    Screen_UI::OnShowStartEvent();
    // The window may have been resized since the screen was made.
    _finalXPosition = RestXPosition();
    Slide(startXPosition, _finalXPosition);
}

void SellPoint_UI::OnHideStartEvent() {
    Screen_UI::OnHideStartEvent();
    // Starts from the resting x measured at the last show, which is where that slide ended.
    Slide(_finalXPosition, startXPosition);
    // Leaving the sell point therefore also ends a sale in progress, just as the close button
    // does.
    OnHide();
}

void SellPoint_UI::SellCurrentItem() {
    // The close button is turned on first, as it is the player's way to end the sale from within
    // the inventory.
    if (engine::Button* close = _playerInventoryUI ? _playerInventoryUI->CloseInventoryButton() : nullptr)
        close->gameObject().SetActive(true);
    OnShow();
}

// Harmless when no sale runs, since both collections are then empty. Cells destroyed in the
// meantime are skipped.
void SellPoint_UI::StopListening() {
    _saleEvents.Clear();
    for (const engine::Ref<PlayerInventoryItem_UI>& cell : _shopCells)
        if (cell) cell->ChangeShopStatus(false);
    _shopCells.clear();
}

void SellPoint_UI::OnShow() {
    if (!_playerInventoryUI) return;
    // A second press while a sale runs starts it afresh instead of listening to every cell twice.
    StopListening();
    // Connected before the window is shown, and kept with the cells' connections so that
    // StopListening drops them together.
    if (Screen_UI* panel = _playerInventoryUI->InventoryScreen())
        _saleEvents += panel->OnHideEventAction.Connect(Life().Watch(), [this] { OnInventoryHided(); });
    _playerInventoryUI->ShowInventory();
    _playerInventoryUI->HideHotSwapPanel();
    for (const auto& cell : _playerInventoryUI->InventoryItems()) {
        if (!cell) continue;
        cell->ChangeShopStatus(true);
        _saleEvents += cell->OnItemSelectedInShop.Connect(
            Life().Watch(), [this](PlayerInventoryItem_UI* c) { OnItemSelected(c); });
        // Remembered so that exactly the cells switched to shop mode are switched back, even if
        // the inventory's own list changes during the sale.
        _shopCells.push_back(cell);
    }
}

void SellPoint_UI::OnHide() {
    // Comes before CloseInventory: the connection to the panel's hide event is gone by then, so
    // closing the window here does not run OnInventoryHided as well.
    StopListening();
    if (!_playerInventoryUI) return;
    _playerInventoryUI->CloseInventory();
    _playerInventoryUI->ShowHotSwapPanel();
    if (engine::Button* close = _playerInventoryUI->CloseInventoryButton())
        close->gameObject().SetActive(false);
}

void SellPoint_UI::OnItemSelected(PlayerInventoryItem_UI* itemUI) {
    if (!itemUI || !_playerInventory || !_playerMoney) return;
    // Removing comes first and only what really left the inventory is paid for.
    bool sold = false;
    // A cell holds either a plant or a seed stack; the plant is tried first, and an empty cell
    // falls through both branches and sells nothing.
    if (PlantItemRef item = itemUI->PlantItem()) {
        sold = _playerInventory->RemoveItem(item);
        if (sold) _playerMoney->AddMoney(item->PlantCost);
    } else if (PlantSeedItemRef stack = itemUI->SeedData()) {
        // A stack without Data has no price, so it is not removed either.
        sold = stack->Data && _playerInventory->RemoveItem(stack);
        if (sold) _playerMoney->AddMoney(SeedSellPrice(*stack->Data));
    }
    // The tutorial's sale is a sale made, not a sale begun and left.
    if (sold) OnItemSellTutorial.Raise();
}

void SellPoint_UI::SellAllPlants() {
    // With no plants to sell, neither the tutorial event nor the analytics event is sent.
    if (!_playerInventory || !_playerMoney || _playerInventory->PlantItems().empty()) return;
    // A copy, because the inventory's own list is emptied before the payment loop reads the
    // prices.
    std::vector<PlantItemRef> sold = _playerInventory->PlantItems();
    _playerInventory->RemoveAllPlantItems();
    for (const PlantItemRef& item : sold)
        _playerMoney->AddMoney(item->PlantCost);
    OnItemSellTutorial.Raise();
    // The stored key makes this report a one-time event, across later sessions too.
    if (!engine::Preferences::HasKey("PlantsAreSold")) {
        AnalyticsEventManager::OnEvent("PlantsAreSold");
        engine::Preferences::SetInt("PlantsAreSold", 1);
    }
}

void SellPoint_UI::SellAllSeedsButton() {
    if (!_playerInventory || !_playerMoney || _playerInventory->PlantSeedItems().empty()) return;
    // Copied before the removal for the same reason as in SellAllPlants.
    std::vector<PlantSeedItemRef> sold = _playerInventory->PlantSeedItems();
    _playerInventory->RemoveAllSeedItems();
    for (const PlantSeedItemRef& stack : sold)
        if (stack->Data) _playerMoney->AddMoney(stack->Data->SeedCost);
}

// Null when no sell-all button is assigned, so callers have to check the result.
engine::RectTransform* SellPoint_UI::GetSellButtonRect() const {
    return sellAllPlantsButton ? engine::RectTransform::Of(sellAllPlantsButton->gameObject()) : nullptr;
}

} // namespace game
