/*
 * Builds and runs the seed shop's screen. InitializeItems makes a row per offer, and a row's buy
 * click travels from TryToBuy through its OnBuyEvent to ShopPoint_UI::OnBuyEvent, which checks
 * money, stock and bag, takes the price and calls the row's OnBuy to redraw it. Rows and shop
 * share the ShopItem records by pointer, so a changed stock shows only after a redraw: OnBuy for
 * one row, RefreshItems for the whole list after a restock. Initialize has to run before
 * purchases, since without a PlayerMoney a click is dropped.
 */
#include "game/shop/ShopPointUI.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlayerMoney.h"
#include "game/economy/SeedRarityTypeData.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/frame/CountdownText.h"
#include "game/player/PlayerInventory.h"
#include "game/services/Ads.h"
#include "game/services/Review.h"
#include "game/shop/ShopPoint.h"

namespace game {

template <class F> void ShopPointItem_UI::DeclareFields(F& f) {
    f.Field("seedRarityTypeData", &ShopPointItem_UI::seedRarityTypeData)
        .Field("buyButton", &ShopPointItem_UI::buyButton)
        .Field("seedNameText", &ShopPointItem_UI::seedNameText)
        .Field("seedCostText", &ShopPointItem_UI::seedCostText)
        .Field("seedAmountText", &ShopPointItem_UI::seedAmountText)
        .Field("typeRarityText", &ShopPointItem_UI::typeRarityText)
        .Field("seedIconImage", &ShopPointItem_UI::seedIconImage)
        .Field("outOfStockImage", &ShopPointItem_UI::outOfStockImage)
        .Field("tutorialTweenData", &ShopPointItem_UI::tutorialTweenData)
        .Field("tutorialOutlineImage", &ShopPointItem_UI::tutorialOutlineImage);
}

template <class F> void ShopPoint_UI::DeclareFields(F& f) {
    f.template Inherit<Screen_UI>()
        .Optional("debugScrollPos", &ShopPoint_UI::debugScrollPos)
        .Field("itemsParent", &ShopPoint_UI::itemsParent)
        .Field("itemsScrollRect", &ShopPoint_UI::itemsScrollRect)
        .Field("shopPointItemTemplate", &ShopPoint_UI::shopPointItemTemplate)
        .Field("timerText", &ShopPoint_UI::timerText)
        .Field("closeButton", &ShopPoint_UI::closeButton);
}

ENGINE_REGISTER_COMPONENT(ShopPointItem_UI);
ENGINE_REGISTER_COMPONENT(ShopPoint_UI);

namespace {
// Just the presence of a key counts here, not its value: the outline may blink while this one is
// absent, and the closing ad waits until it exists.
constexpr const char* TutorialKey = "Tutorial";
constexpr const char* FirstPlantBuyKey = "FirstPlantBuy";
} // namespace

std::string ShopPointItem_UI::AmountText(int amount) {
    return "[" + std::to_string(amount) + "]";
}
std::string ShopPointItem_UI::CostText(int cost) {
    return std::to_string(cost) + "$";
}

// Needs a non-null shopItem, as the seed is read from it unchecked. The stock must have been
// rolled before, which ShopPoint::CreateItemList does, or the row would show the record's initial
// 0 as sold out.
void ShopPointItem_UI::Setup(const ShopItem* shopItem) {
    _currentItemData = shopItem;
    // Setting up the row again must not subscribe a second time, or one click would buy twice.
    if (buyButton && !_buyWired) {
        _buyWired = true;
        buyButton->onClick.Subscribe(Life().Watch(), [this] { TryToBuy(); });
    }
    ShowTexts();
    const PlantSeedData* seed = _currentItemData->PlantSeedData;
    // Set here alone: a restock changes the amount and not the seed, so RefreshItem leaves the
    // icon.
    if (seedIconImage && seed) seedIconImage->sprite = seed->SeedImage;
    ShowStock();
    if (engine::Preferences::HasKey(TutorialKey) && tutorialOutlineImage)
        tutorialOutlineImage->gameObject().SetActive(false);
}

void ShopPointItem_UI::ShowTexts() {
    const PlantSeedData* seed = _currentItemData ? _currentItemData->PlantSeedData : nullptr;
    if (!seed) return;
    if (seedNameText) seedNameText->text = seed->SeedName;
    if (seedCostText) seedCostText->text = CostText(seed->SeedCost);
    if (seedAmountText) seedAmountText->text = AmountText(_currentItemData->CurrentAmount);
    if (typeRarityText && seedRarityTypeData) {
        const auto& labels = seedRarityTypeData->SeedRarityTypeLocalizationDictionary;
        const auto& colours = seedRarityTypeData->SeedRarityTypeDictionary;
        // A rarity absent from one dictionary leaves that label or colour as it was; the two
        // lookups are independent.
        if (auto it = labels.find(seed->SeedRarityType); it != labels.end())
            typeRarityText->text = it->second.Get();
        if (auto it = colours.find(seed->SeedRarityType); it != colours.end())
            typeRarityText->color = it->second;
    }
}

// Works both ways, unlike OnBuy: a stock of 0 shows the sold-out image and turns the button off,
// and a restock to 2 undoes both.
void ShopPointItem_UI::ShowStock() {
    bool inStock = _currentItemData && _currentItemData->CurrentAmount > 0;
    if (outOfStockImage) outOfStockImage->gameObject().SetActive(!inStock);
    if (buyButton) buyButton->interactable = inStock;
}

void ShopPointItem_UI::RefreshItem() {
    ShowTexts();
    ShowStock();
}

// Runs after the shop has lowered the stock, so it shows what is left: selling the last unit gives
// "[0]", the sold-out image and a button that is off. Neither is switched back here, as a purchase
// adds no stock.
void ShopPointItem_UI::OnBuy() {
    if (seedAmountText && _currentItemData)
        seedAmountText->text = AmountText(_currentItemData->CurrentAmount);
    if (!_currentItemData || _currentItemData->CurrentAmount <= 0) {
        if (outOfStockImage) outOfStockImage->gameObject().SetActive(true);
        if (buyButton) buyButton->interactable = false;
    }
    // The key is read and not written here, so later purchases raise the event as well for as long
    // as it is absent.
    if (!engine::Preferences::HasKey(FirstPlantBuyKey)) OnFirstItemBuy.Raise();
}

void ShopPointItem_UI::OnTutorialStart() {
    if (!engine::Preferences::HasKey(TutorialKey)) StartAnimateTutorialImage();
}

// First half of the blink: alpha rises from 0 to 0.5, and completion starts the way back, which
// starts this again. The loop has no last round of its own. Both halves store their tween in the
// one handle, so OnTutorialFinish can kill whichever is running.
void ShopPointItem_UI::StartAnimateTutorialImage() {
    if (!tutorialOutlineImage) return;
    engine::Ref<engine::Image> image = tutorialOutlineImage;
    engine::TweenOptions o;
    o.ease = tutorialTweenData.AnimationEase;
    o.owner = Life().Watch();
    o.onComplete = [this] { AnimateTutorialImageBack(); };
    _tutorialMotionHandle = engine::Tween::Float(
        0, 0.5f, tutorialTweenData.AnimationDuration, [image](float a) { image->color.a = a; }, std::move(o));
}

void ShopPointItem_UI::AnimateTutorialImageBack() {
    if (!tutorialOutlineImage) return;
    engine::Ref<engine::Image> image = tutorialOutlineImage;
    engine::TweenOptions o;
    o.ease = tutorialTweenData.AnimationEase;
    o.owner = Life().Watch();
    o.onComplete = [this] { StartAnimateTutorialImage(); };
    _tutorialMotionHandle = engine::Tween::Float(
        0.5f, 0, tutorialTweenData.AnimationDuration, [image](float a) { image->color.a = a; }, std::move(o));
}

// Called on the front row after a purchase on whichever row, and acts again at later ones until
// the key exists.
void ShopPointItem_UI::OnTutorialFinish() {
    if (engine::Preferences::HasKey(TutorialKey)) return;
    if (tutorialOutlineImage) tutorialOutlineImage->gameObject().SetActive(false);
    engine::Tween::Kill(_tutorialMotionHandle);
}

void ShopPoint_UI::Initialize(PlayerMoney* playerMoney, PlayerInventory* playerInventory) {
    _playerMoney = playerMoney;
    _playerInventory = playerInventory;
    if (closeButton) closeButton->onClick.Subscribe(Life().Watch(), [this] { Hide(); });
}

// Appends to the rows already there, so it is meant to run once per shop. The rows keep the
// pointers they are given, so the ShopItem records must outlive them.
void ShopPoint_UI::InitializeItems(const std::vector<const ShopItem*>& shopItems) {
    for (const ShopItem* item : shopItems) {
        auto* row = engine::Instantiate<ShopPointItem_UI>(*shopPointItemTemplate,
                                                          itemsParent ? &itemsParent->transform() : nullptr);
        if (!row) continue;
        row->Setup(item);
        row->OnBuyEvent.Subscribe(Life().Watch(), [this](ShopPointItem_UI* r) { OnBuyEvent(r); });
        _shopItems.emplace_back(row);
    }
    if (!_shopItems.empty()) _shopItems.front()->OnTutorialStart();
    if (itemsScrollRect) itemsScrollRect->SetVerticalNormalizedPosition(debugScrollPos);
}

void ShopPoint_UI::RefreshItems() {
    for (auto& row : _shopItems)
        if (row) row->RefreshItem();
}

void ShopPoint_UI::UpdateTimerText(float time) {
    if (timerText) timerText->text = CountdownText::Format(time);
}

// The checks that can refuse stand before the first change, with the payment as the last of them.
// At a cost of 30 and a stock of 2, a sale takes 30, lowers the stock to 1, redraws the row as
// "[1]" and hands one seed to the bag.
void ShopPoint_UI::OnBuyEvent(ShopPointItem_UI* shopPointItem) {
    const ShopItem* offer = shopPointItem ? shopPointItem->CurrentItemData() : nullptr;
    if (!offer || !offer->PlantSeedData || !_playerMoney) return;
    const PlantSeedData* seed = offer->PlantSeedData;
    // Asked ahead of the bag check, so a player short of money leaves no error in the log.
    if (!_playerMoney->IsEnoughMoney(seed->SeedCost)) return;
    // The button of an empty offer is off, but a click queued before the stock ran out must not sell.
    if (offer->CurrentAmount <= 0) return;
    // A stack at the bag's bound takes no more: nothing is paid for a seed the bag cannot keep.
    if (_playerInventory && !_playerInventory->CanTakeSeed(seed)) {
        engine::Debug::LogError("Shop: the bag holds " + std::to_string(PlayerInventory::kMaxSeedAmount) +
                                " of " + seed->SeedName + " already; the purchase is refused");
        return;
    }
    if (!_playerMoney->RemoveMoney(seed->SeedCost)) return;
    // Lowered before OnBuy, which reads the new count to redraw the row and tell whether it is
    // sold out.
    offer->RemoveAmount();
    shopPointItem->OnBuy();
    if (Review* review = Review::Instance()) review->OnReview(seed);
    if (_playerInventory) _playerInventory->AddItem(seed);
    // One key per seed name: the first "Carrot" bought writes "CarrotIsBought", and later ones
    // find it and send no event. A renamed seed therefore counts as new.
    std::string boughtKey = seed->SeedName + "IsBought";
    if (!engine::Preferences::HasKey(boughtKey)) {
        AnalyticsEventManager::OnEvent("SeedIsBought", "WhatSeed", seed->SeedName);
        engine::Preferences::SetInt(boughtKey, 1);
    }
    if (!_shopItems.empty() && _shopItems.front()) _shopItems.front()->OnTutorialFinish();
    OnItemBuyedTutorial.Raise();
}

void ShopPoint_UI::OnHideStartEvent() {
    Screen_UI::OnHideStartEvent();
    // A screen closed by the scene's teardown asks for no ad.
    if (IsDestroyed() || gameObject().IsDestroyed()) return;
    if (engine::Preferences::HasKey(TutorialKey))
        if (Ads* ads = Ads::Singleton()) ads->ShopCloseInter();
}

} // namespace game
