#include "game/player/PlayerSeeder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/AnalyticsEventManager.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerInventoryUI.h"
#include "game/player/PlayerShovel.h"
#include "game/player/PlayerUIController.h"
#include "game/player/WayfarerInputs.h"

namespace game {

PlayerSeeder::PlayerSeeder(const PlayerSeederSettings& settings, PlayerInventory& inventory,
                           PlayerInventory_UI* playerInventoryUI, PlayerUIController* playerUIController,
                           engine::AudioSource* source, const PlayerShovel& shovel, engine::Transform* player,
                           const WayfarerInputs& inputs)
    : _settings(&settings), _playerInventory(&inventory), _playerUIController(playerUIController),
      _playerShovel(&shovel), _playerTransform(player), _source(source), _inputs(&inputs) {
    _mainCamera = engine::Camera::main();
    if (source) {
        source->playOnAwake = false;
        source->volume = settings.AudioSourceVolume;
    }
    if (playerInventoryUI)
        playerInventoryUI->OnInventoryItemSelected.Subscribe(
            _life, [this](PlayerInventoryItem_UI* item) { OnInventoryItemSelected(item); });
}

void PlayerSeeder::OnInventoryItemSelected(PlayerInventoryItem_UI* item) {
    // A plant cell carries no stack, so choosing one clears the choice.
    CurrentSeedItem = item ? item->SeedData() : nullptr;
}

void PlayerSeeder::Tick() {
    CastRay();
}

void PlayerSeeder::CastRay() {
    // The world touch is the look pad's finger, so it is always over a UI element.
    if (!_inputs->WorldTouchBegan() || _playerShovel->IsActive()) return;
    engine::RaycastHit hit;
    if (!_inputs->RaycastWorldTouch(_mainCamera.Get(), _settings->RayCastLength, _settings->RayCastMask.mask,
                                    hit))
        return;
    // A tap on an unripe plant ends here: it never plants in the row behind it.
    if (PlantSeedBase* plant = hit.collider->GetComponent<PlantSeedBase>()) {
        if (plant->IsReadyToHarvest()) CollectPlant(*plant);
        return;
    }
    GardenRow* row = hit.collider->GetComponent<GardenRow>();
    if (!row) return;
    if (!row->HasFreePlaces() || !row->IsGardenOpened()) {
        if (PlayerUIController* hud = _playerUIController.Get()) hud->ShowFullRowIcon();
        return;
    }
    PlantAt(*row, hit.point);
}

void PlayerSeeder::PlantAt(GardenRow& row, engine::Vector3 point) {
    // Hold the stack: taking its last seed takes it out of the inventory.
    const PlantSeedItemRef seed = CurrentSeedItem;
    // A stack the inventory no longer holds gives no seed, so nothing is planted for free.
    if (!seed || !_playerInventory->RemoveItem(seed)) return;
    row.Plant(point, _playerTransform.Get(), *seed);
    if (engine::AudioSource* source = _source.Get()) source->PlayOneShot(_settings->PlantClip);
    if (!engine::Preferences::HasKey(kFirstPlantingKey)) {
        AnalyticsEventManager::OnEvent("SeedIsPlanted", "WhatSeed", seed->Data ? seed->Data->SeedName : "");
        engine::Preferences::SetInt(kFirstPlantingKey, 1);
    }
}

void PlayerSeeder::CollectPlant(PlantSeedBase& plant) {
    if (!_playerInventory->CanTakePlant()) {
        engine::Debug::LogError("Seeder: the bag holds " + std::to_string(PlayerInventory::kMaxPlantItems) +
                                " plants already; the ripe plant stays in its row");
        return;
    }
    if (!plant.Harvest()) return;
    _playerInventory->AddItem(plant);
    if (engine::AudioSource* source = _source.Get()) source->PlayOneShot(_settings->HarvestClip);
}

} // namespace game
