#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenData.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

class PlayerInventory;
class PlayerInventoryItem_UI;
class PlayerInventory_UI;
class PlayerMoney;
class PlantSeedData;

// The sell screen: sells every plant at once, or opens the inventory panel in shop mode where each
// cell click sells that plant or one seed of that stack.
class SellPoint_UI : public Screen_UI {
public:
    void Initialize(PlayerInventory* playerInventory, PlayerInventory_UI* playerInventoryUI,
                    PlayerMoney* playerMoney);

    void SellCurrentItem();
    void SellAllItemsButton() { SellAllPlants(); }
    void SellAllPlants();
    void SellAllSeedsButton();
    void OnShow();
    void OnHide();
    void OnInventoryHided() { OnHide(); }
    void OnItemSelected(PlayerInventoryItem_UI* itemUI);
    engine::RectTransform* GetSellButtonRect() const;

    // One seed's price: the cost times the sell multiplier in single precision, halves to even.
    static int SeedSellPrice(const PlantSeedData& seed);

    // Something was sold: all plants at once, or what a cell showed.
    engine::Event<SellPoint_UI> OnItemSellTutorial;

    template <class F> static void DeclareFields(F& f);

protected:
    void OnShowStartEvent() override;
    void OnHideStartEvent() override;

private:
    void Slide(float from, float to);
    // Where the buttons come to rest on the screen as it is now (a world x).
    float RestXPosition();
    // Takes off every subscription of a sale, so a sale never listens twice.
    void StopListening();

    engine::Ref<engine::Button> sellAllPlantsButton;
    engine::Ref<engine::Button> sellCurrentItemsButton;
    TweenData buttonsTweenData;
    float startXPosition = 0;

    float _finalXPosition = 0;
    // The Sell one by one button's authored place, from its anchor.
    float _restAnchoredX = 0;
    std::vector<engine::Ref<engine::Transform>> _buttonTransforms;
    PlayerInventory* _playerInventory = nullptr;
    PlayerInventory_UI* _playerInventoryUI = nullptr;
    PlayerMoney* _playerMoney = nullptr;
    // One sale: the panel's cells switched to shop mode, and what it listens to (their clicks, the panel's hide).
    std::vector<engine::Ref<PlayerInventoryItem_UI>> _shopCells;
    engine::Subscriptions _saleEvents;
};

// The sell point's zone: its screen is open while the player's character stands inside.
class SellPoint : public engine::Component {
public:
    void Initialize(SellPoint_UI* sellPointUI) { _sellPointUI = sellPointUI; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class F> static void DeclareFields(F&) {}

private:
    engine::Ref<SellPoint_UI> _sellPointUI;
};

} // namespace game
