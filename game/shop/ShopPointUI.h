#pragma once
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/economy/FirstItemBuySignal.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class PlayerInventory;
class PlayerMoney;
class SeedRarityTypeData;
struct ShopItem;

// One row of the seed shop: the seed's name, price, stock, rarity label and icon, and its buy button.
// During the first play-through the first row's outline blinks until the first purchase.
class ShopPointItem_UI : public engine::Component, public FirstItemBuySignal {
public:
    void Setup(const ShopItem* shopItem);
    void RefreshItem();
    void OnBuy();
    void TryToBuy() { OnBuyEvent.Raise(this); }
    void OnTutorialStart();
    void OnTutorialFinish();
    void StartAnimateTutorialImage();
    void AnimateTutorialImageBack();

    const ShopItem* CurrentItemData() const { return _currentItemData; }
    bool IsBlinking() const { return engine::Tween::IsActive(_tutorialMotionHandle); }

    engine::Event<ShopPointItem_UI, ShopPointItem_UI*> OnBuyEvent;
    // OnFirstItemBuy (from FirstItemBuySignal): raised by purchases until "FirstPlantBuy" exists; the garden
    // rows listen.

    // "[{0}]" and "{0}$" as the row shows them.
    static std::string AmountText(int amount);
    static std::string CostText(int cost);

    template <class F> static void DeclareFields(F& f);

private:
    void ShowTexts();
    void ShowStock();

    const SeedRarityTypeData* seedRarityTypeData = nullptr;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> seedNameText;
    engine::Ref<engine::Text> seedCostText;
    engine::Ref<engine::Text> seedAmountText;
    engine::Ref<engine::Text> typeRarityText;
    engine::Ref<engine::Image> seedIconImage;
    engine::Ref<engine::Image> outOfStockImage;
    TweenData tutorialTweenData;
    engine::Ref<engine::Image> tutorialOutlineImage;

    engine::TweenHandle _tutorialMotionHandle;
    const ShopItem* _currentItemData = nullptr;
    bool _buyWired = false;
};

// The seed shop's screen: one row per offer and the restock countdown. Buying takes the price, one
// unit of stock and gives one seed.
class ShopPoint_UI : public Screen_UI {
public:
    void Initialize(PlayerMoney* playerMoney, PlayerInventory* playerInventory);
    void InitializeItems(const std::vector<const ShopItem*>& shopItems);
    void RefreshItems();
    void UpdateTimerText(float time);
    void OnBuyEvent(ShopPointItem_UI* shopPointItem);

    const std::vector<engine::Ref<ShopPointItem_UI>>& Items() const { return _shopItems; }

    engine::Event<ShopPoint_UI> OnItemBuyedTutorial;

    template <class F> static void DeclareFields(F& f);

protected:
    void OnHideStartEvent() override;

private:
    float debugScrollPos = 1;
    engine::Ref<engine::RectTransform> itemsParent;
    engine::Ref<engine::ScrollRect> itemsScrollRect;
    engine::TemplateRef<ShopPointItem_UI> shopPointItemTemplate;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Button> closeButton;

    std::vector<engine::Ref<ShopPointItem_UI>> _shopItems;
    PlayerMoney* _playerMoney = nullptr;
    PlayerInventory* _playerInventory = nullptr;
};

} // namespace game
