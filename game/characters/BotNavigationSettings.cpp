/*
 * Fills one bot's set of destinations from the shared ones and then adds the player gardens it may
 * visit.
 */
#include "game/characters/BotNavigationSettings.h"

#include "engine/scene/Transform.h"
#include "game/garden/Garden.h"

namespace game {

BotNavigationSettings::BotNavigationSettings(engine::Transform* garden, engine::Transform* shop,
                                             engine::Transform* sellPoint,
                                             const std::vector<engine::Ref<engine::Transform>>& randomPoints)
    : BotGardenTransform(garden), ShopPointTransform(shop), SellPointTransform(sellPoint),
      _randomPoints(randomPoints) {}

// Replaces the garden point given at construction; the other destinations stay.
void BotNavigationSettings::InitializeGarden(engine::Transform* garden) {
    BotGardenTransform = garden;
}

// Both lists grow in the same call, so index i names the same garden in each; a null garden adds
// to neither.
void BotNavigationSettings::AddPlayerGardens(Garden* playerGarden) {
    if (!playerGarden) return;
    PlayerGardens.push_back(playerGarden);
    PlayerGardensTransform.emplace_back(playerGarden->GardenTransform());
}

} // namespace game
