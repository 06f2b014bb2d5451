#include "game/tutorial/TutorialController.h"

#include "engine/content/Content.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenTool.h"
#include "game/economy/PlantData.h"
#include "game/garden/Garden.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerUIController.h"
#include "game/shop/SellPoint.h"
#include "game/shop/ShopPoint.h"
#include "game/shop/ShopPointUI.h"

#include <algorithm>

namespace game {

using engine::Vector3;

template <class F> void TutorialControllerSettings::DeclareFields(F& f) {
    f.Field("PathDrawSettings", &TutorialControllerSettings::PathDrawSettings)
        .Optional("RotateTweenData", &TutorialControllerSettings::RotateTweenData)
        .Field("TutorialParentObject", &TutorialControllerSettings::TutorialParentObject)
        .Field("TutorialItems", &TutorialControllerSettings::TutorialItems)
        .Field("ClickItemTweenData", &TutorialControllerSettings::ClickItemTweenData)
        .Field("ClickItem", &TutorialControllerSettings::ClickItem)
        .Field("ClickSellItem", &TutorialControllerSettings::ClickSellItem)
        .Field("ClickHarvestItem", &TutorialControllerSettings::ClickHarvestItem)
        .Field("ClickPlantItem", &TutorialControllerSettings::ClickPlantItem)
        .Field("WateringHoldItem", &TutorialControllerSettings::WateringHoldItem)
        .Field("Offset", &TutorialControllerSettings::Offset)
        .Field("MinDistance", &TutorialControllerSettings::MinDistance)
        .Check([](const nlohmann::json& object, engine::ParseContext& ctx) {
            // A step without its own marker would leave the guide pointing at another step's.
            const nlohmann::json& items = object["TutorialItems"];
            if (items.is_array() && items.size() < static_cast<std::size_t>(kStepCount)) {
                engine::PathSegment at(ctx, "TutorialItems");
                ctx.Expected("a marker for each of the " + std::to_string(kStepCount) + " steps, not " +
                             std::to_string(items.size()));
            }
        });
}

// The entry object's fields read it.
template void TutorialControllerSettings::DeclareFields(engine::Fields<TutorialControllerSettings>&);

namespace {

constexpr const char* kTutorialKey = "Tutorial";

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(engine::Transform* transform, bool active) {
    if (transform) transform->gameObject().SetActive(active);
}

// Where a HUD element stands in its parent once laid out (before the first frame its rect is not placed yet).
Vector3 LaidOutLocalPosition(engine::Transform& element) {
    LaidOutPosition(element);
    return element.localPosition();
}

engine::Button* ShovelSelectButton(PlayerBehaviour* player) {
    PlayerUIController* hud = player ? player->GetPlayerUIController() : nullptr;
    return hud ? hud->PlayerShovelUISettings().ShovelSelectButton.Get() : nullptr;
}

} // namespace

TutorialController::TutorialController(const TutorialControllerSettings& tutorialSettings, ShopPoint* point,
                                       ShopPoint_UI* shopPointUI, std::vector<Garden*> gardens,
                                       SellPoint* sellPoint, SellPoint_UI* sellPointUI,
                                       PlayerInventory_UI* inventoryUI, engine::Transform* playerCameraRoot,
                                       PlayerBehaviour* playerBehaviour)
    : _settings(&tutorialSettings), _gardenList(std::move(gardens)), _shopPointUI(shopPointUI),
      _shopPoint(point), _sellPoint(sellPoint), _sellPointUI(sellPointUI), _playerInventoryUI(inventoryUI),
      _player(playerBehaviour), _playerCameraRoot(playerCameraRoot) {
    if (engine::Transform* hand = tutorialSettings.ClickItem.Get())
        _startClickItemPosition = LaidOutLocalPosition(*hand);
    if (engine::Transform* hand = tutorialSettings.ClickSellItem.Get())
        _startClickSellItemPosition = LaidOutLocalPosition(*hand);
    // Digging is no part of the tutorial.
    if (engine::Button* shovel = ShovelSelectButton(_player)) shovel->gameObject().SetActive(false);

    if (inventoryUI)
        _tutorialEvents += inventoryUI->OnInventoryItemSelected.Connect(
            [this](PlayerInventoryItem_UI*) { EnablePlantingTutorial(); });
    if (shopPointUI) _purchase = shopPointUI->OnItemBuyedTutorial.Connect([this] { OnItemBuyedTutorial(); });
    // The first garden's plantings count from the purchase on, also before the player has walked there.
    if (!_gardenList.empty() && _gardenList.front())
        _tutorialEvents += _gardenList.front()->OnPlantedTutorial.Connect(
            [this](PlantSeedBase* plant) { OnPlantedTutorial(plant); });
    if (sellPointUI) {
        _tutorialEvents += sellPointUI->OnShowEventAction.Connect([this](Screen_UI*) { OnSellPointShow(); });
        _tutorialEvents += sellPointUI->OnItemSellTutorial.Connect([this] { OnItemSellTutorial(); });
    }

    for (Garden* garden : _gardenList)
        if (garden) garden->DeactivateGarden();
    if (sellPoint) sellPoint->gameObject().SetActive(false);
    for (int i = 0; i < static_cast<int>(tutorialSettings.TutorialItems.size()); ++i)
        SetActive(Marker(i), i == 0);

    _pathDraw = std::make_unique<PathDraw>(tutorialSettings.PathDrawSettings);
    PointLineAt(0);
}

TutorialController::~TutorialController() = default;

engine::GameObject* TutorialController::Marker(int index) const {
    const auto& items = _settings->TutorialItems;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index].Get() : nullptr;
}

void TutorialController::PointLineAt(int markerIndex) {
    engine::Transform* player = _playerCameraRoot ? _playerCameraRoot->parent() : nullptr;
    engine::GameObject* marker = Marker(markerIndex);
    _pathDraw->InitializePoints(player, marker ? &marker->transform() : nullptr);
    _pathDraw->ActivateLine();
}

void TutorialController::GoToStep(Step next) {
    SetActive(Marker(_currentTutorialIndex), false);
    // A step done early finishes the steps it skipped too: every step reports once, in order.
    for (; _reportedSteps < static_cast<int>(next); ++_reportedSteps)
        if (engine::GameObject* left = Marker(_reportedSteps))
            AnalyticsEventManager::OnEvent("Tutorial", "WhatStep", left->name());
    _step = next;
    _currentTutorialIndex = static_cast<int>(next);
    SetActive(Marker(_currentTutorialIndex), true);
}

void TutorialController::Tick() {
    _pathDraw->Tick();
    if (_step != Step::WalkToGarden) return;
    engine::Transform* player = _player ? _player->PlayerTransform() : nullptr;
    engine::GameObject* marker = Marker(_currentTutorialIndex);
    if (player && marker &&
        Vector3::Distance(player->position(), marker->transform().position()) <= _settings->MinDistance)
        OnCurrentTutorialItemDistanceReached();
}

// Step 0: a seed bought. The shop closes until the end, the first garden opens.
void TutorialController::OnItemBuyedTutorial() {
    if (_step != Step::BuySeed) return;
    _purchase.Release();
    GoToStep(Step::WalkToGarden);
    PointLineAt(_currentTutorialIndex);
    if (ShopPoint* shop = _shopPoint.Get()) shop->gameObject().SetActive(false);
    if (ShopPoint_UI* screen = _shopPointUI.Get()) screen->gameObject().SetActive(false);
    if (!_gardenList.empty() && _gardenList.front()) _gardenList.front()->ActivateGarden();
    AnimateInventoryClickItem();
}

void TutorialController::OnCurrentTutorialItemDistanceReached() {
    EnableClickUITutorial();
}

// Step 1: at the first garden. The hand points at the inventory bar; where to plant shows once a seed is chosen.
void TutorialController::EnableClickUITutorial() {
    _pathDraw->DeactivateLine();
    GoToStep(Step::PlantSeed);
    SetActive(_settings->ClickPlantItem.Get(), false);
    SetActive(_settings->ClickItem.Get(), true);
    SetActive(Marker(_currentTutorialIndex), false);
}

// Only the planting step answers a choice: elsewhere the hint would point at a step that is over or not come.
void TutorialController::EnablePlantingTutorial() {
    if (_step != Step::PlantSeed) return;
    SetActive(_settings->ClickItem.Get(), false);
    engine::GameObject* marker = Marker(_currentTutorialIndex);
    SetActive(marker, true);
    if (engine::Transform* hint = _settings->ClickPlantItem.Get()) {
        hint->gameObject().SetActive(true);
        if (marker) hint->SetPosition(marker->transform().position());
    }
}

// Step 2: planted in the first garden (also on the way there, which finishes the walk too).
void TutorialController::OnPlantedTutorial(PlantSeedBase* plantSeedBase) {
    if (!plantSeedBase || (_step != Step::WalkToGarden && _step != Step::PlantSeed)) return;
    _pathDraw->DeactivateLine();
    SetActive(_settings->ClickPlantItem.Get(), false);
    SetActive(_settings->ClickItem.Get(), false);
    _plantEvents.Clear();
    _currentPlant = plantSeedBase;
    const PlantData* kind = plantSeedBase->GetPlantData();
    _currentSeed = kind ? kind->SeedData : nullptr;
    _plantEvents += plantSeedBase->OnPlantGrowFinished.Connect([this](PlantSeedBase*) { OnGrowFinishedTutorial(); });
    // Every harvest, of a kind that leaves its row or of one that regrows in place, is picked at the tap.
    _plantEvents += plantSeedBase->OnPlantPicked.Connect([this](PlantSeedBase*) { OnPlantHarvestedTutorial(); });
    _plantEvents += plantSeedBase->OnPlantRemoved.Connect([this](PlantSeedBase*) { OnPlantLost(); });
    _plantEvents += plantSeedBase->OnDead.Connect([this] { OnPlantKilled(); });
    GoToStep(Step::WaterPlant);
    const Vector3 at = plantSeedBase->transform().position();
    if (engine::GameObject* hint = _settings->WateringHoldItem.Get()) {
        hint->SetActive(true);
        hint->transform().SetPosition(at);
    }
    if (engine::GameObject* marker = Marker(_currentTutorialIndex)) marker->transform().SetPosition(at);
}

// Step 3: grown. A harvest in the ripening window ripens the plant first, so this comes before the harvest.
void TutorialController::OnGrowFinishedTutorial() {
    if (_step != Step::WaterPlant) return;
    SetActive(_settings->WateringHoldItem.Get(), false);
    GoToStep(Step::HarvestPlant);
    PlantSeedBase* plant = _currentPlant.Get();
    const Vector3 at = plant ? plant->transform().position() : Vector3{};
    if (engine::Transform* hint = _settings->ClickHarvestItem.Get()) {
        hint->gameObject().SetActive(true);
        hint->SetPosition(at);
    }
    if (engine::GameObject* marker = Marker(_currentTutorialIndex)) marker->transform().SetPosition(at);
}

// Step 4: harvested, the crop in the bag. On to the sell point, which opens now.
void TutorialController::OnPlantHarvestedTutorial() {
    if (_step != Step::WaterPlant && _step != Step::HarvestPlant) return;
    // What becomes of the plant from now on (a kind that regrows stays in its row) is no business of the tutorial.
    _plantEvents.Clear();
    _currentPlant = nullptr;
    SetActive(_settings->WateringHoldItem.Get(), false);
    SetActive(_settings->ClickHarvestItem.Get(), false);
    GoToStep(Step::SellHarvest);
    PointLineAt(_currentTutorialIndex);
    if (SellPoint* point = _sellPoint.Get()) point->gameObject().SetActive(true);
}

// Dug up or killed before its harvest: back to planting, so the tutorial can always be finished.
void TutorialController::OnPlantLost() {
    if (_step != Step::WaterPlant && _step != Step::HarvestPlant) return;
    _currentPlant = nullptr;
    SetActive(_settings->WateringHoldItem.Get(), false);
    SetActive(_settings->ClickHarvestItem.Get(), false);
    EnableClickUITutorial();
}

// The shovel gives a dug plant's seed back itself; a killed plant's seed comes back here. Death follows
// the loss at once, so the listening ends here too.
void TutorialController::OnPlantKilled() {
    if (_step != Step::PlantSeed || _currentPlant) return;
    if (PlayerInventory* inventory = _player ? _player->GetPlayerInventory() : nullptr)
        if (_currentSeed && inventory->CanTakeSeed(_currentSeed)) inventory->AddItem(_currentSeed);
    _plantEvents.Clear();
}

// Each time the sell screen has faded in; one hand loop serves every visit.
void TutorialController::OnSellPointShow() {
    if (_step != Step::SellHarvest) return;
    SetActive(_settings->ClickSellItem.Get(), true);
    if (_sellHandLooping) return;
    _sellHandLooping = true;
    AnimateSellClickItem();
}

// Step 5: something sold. Every garden opens, the shop and the shovel come back.
void TutorialController::OnItemSellTutorial() {
    if (_step != Step::SellHarvest) return;
    for (Garden* garden : _gardenList)
        if (garden) garden->ActivateGarden();
    SetActive(_settings->ClickSellItem.Get(), false);
    if (ShopPoint* shop = _shopPoint.Get()) shop->gameObject().SetActive(true);
    if (engine::Button* shovel = ShovelSelectButton(_player)) shovel->gameObject().SetActive(true);
    FinishTutorial();
}

void TutorialController::FinishTutorial() {
    engine::Preferences::SetInt(kTutorialKey, 1);
    _step = Step::Finished;
    // Nothing of the tutorial acts any more: no choice, purchase, planting or sale reaches it, no hand moves.
    _tutorialEvents.Clear();
    _purchase.Release();
    _plantEvents.Clear();
    _handLoops.End();
    OnTutorialFinished.Raise();
    _pathDraw->DeactivateLine();
    SetActive(_settings->TutorialParentObject.Get(), false);
    if (!_settings->TutorialItems.empty())
        if (engine::GameObject* last = _settings->TutorialItems.back().Get())
            AnalyticsEventManager::OnEvent("Tutorial", "WhatStep", last->name());
}

void TutorialController::AnimateInventoryClickItem() {
    AnimateClickItem(_settings->ClickItem.Get(), _startClickItemPosition,
                     _playerInventoryUI ? _playerInventoryUI->GetFirstItemRectTransform() : nullptr,
                     &TutorialController::AnimateInventoryClickItem);
}

void TutorialController::AnimateSellClickItem() {
    SellPoint_UI* screen = _sellPointUI.Get();
    AnimateClickItem(_settings->ClickSellItem.Get(), _startClickSellItemPosition,
                     screen ? screen->GetSellButtonRect() : nullptr, &TutorialController::AnimateSellClickItem);
}

// A move from the hand's start to the target (read anew every pass, so the hand follows a moving button), a
// scale up by ScaleFactor and back, then again.
void TutorialController::AnimateClickItem(engine::Transform* hand, Vector3 start, engine::Component* target,
                                          void (TutorialController::*again)()) {
    if (!hand || !_handLoops.Alive()) return;
    const TweenData& data = _settings->ClickItemTweenData;
    const engine::LifeWatch owner = _handLoops.Watch();
    TweenTool::MoveTool(
        start, HandTarget(*hand, target), data, hand,
        [this, hand, again, owner] {
            const Vector3 up = Vector3::one() * _settings->ClickItemTweenData.ScaleFactor;
            TweenTool::ScaleTool(
                Vector3::one(), up, _settings->ClickItemTweenData, hand,
                [this, hand, again, up, owner] {
                    TweenTool::ScaleTool(up, Vector3::one(), _settings->ClickItemTweenData, hand,
                                         [this, again] { (this->*again)(); }, owner);
                },
                owner);
        },
        owner);
}

// The target's place in the hand's parent, wherever the target stands in the HUD: the two share no parent.
Vector3 TutorialController::HandTarget(const engine::Transform& hand, engine::Component* target) const {
    if (!target) return hand.localPosition();
    Vector3 world = LaidOutPosition(*target);
    engine::Transform* parent = hand.parent();
    return (parent ? parent->InverseTransformPoint(world) : world) + _settings->Offset;
}

} // namespace game
