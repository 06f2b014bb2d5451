/*
 * Maps each errand to one destination held in the bot's settings and hands it to the movement
 * object as the new move point; walking there is that object's work.
 */
#include "game/characters/BotNavigation.h"

#include "engine/math/Random.h"
#include "game/characters/BotMovement.h"

namespace game {

BotNavigation::BotNavigation(BotMovement& botMovement, BotNavigationSettings settings)
    : _botMovement(&botMovement), _settings(std::move(settings)) {}

void BotNavigation::SendToShop() {
    _botMovement->SetNewMovePoint(_settings.ShopPointTransform.Get());
}

void BotNavigation::SendToGarden() {
    _botMovement->SetNewMovePoint(_settings.BotGardenTransform.Get());
}

void BotNavigation::SendToSellPoint() {
    _botMovement->SetNewMovePoint(_settings.SellPointTransform.Get());
}

void BotNavigation::SendToRandomPoint() {
    const auto& points = _settings.RandomPointsList();
    if (points.empty()) return;
    // Range has to leave its upper bound out: with 3 points the valid indices are 0 to 2.
    int i = engine::Random::Range(0, static_cast<int>(points.size()));
    _botMovement->SetNewMovePoint(points[i].Get());
}

} // namespace game
