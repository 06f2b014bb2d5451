#include "game/characters/BotNavigationSettings.h"

#include "engine/scene/Transform.h"
#include "game/garden/Garden.h"

namespace game {

void BotNavigationSettings::CheckAuthored(const nlohmann::json& object, engine::ParseContext& ctx) {
    const nlohmann::json& points = object.at("RandomPoints");
    if (!points.is_array() || points.empty()) {
        engine::PathSegment seg(ctx, "RandomPoints");
        ctx.Expected("at least one random point");
    }
    for (const char* field : {"ShopPointTransform", "SellPointTransform"})
        if (object.at(field).is_null()) {
            engine::PathSegment seg(ctx, field);
            ctx.Expected("an object of the scene (every bot walks there)");
        }
}

BotNavigationSettings::BotNavigationSettings(engine::Transform* garden, engine::Transform* shop,
                                             engine::Transform* sellPoint,
                                             const std::vector<engine::Ref<engine::Transform>>& randomPoints)
    : BotGardenTransform(garden), ShopPointTransform(shop), SellPointTransform(sellPoint),
      _randomPoints(randomPoints) {}

void BotNavigationSettings::InitializeGarden(engine::Transform* garden) {
    BotGardenTransform = garden;
}

void BotNavigationSettings::AddPlayerGardens(Garden* playerGarden) {
    if (!playerGarden) return;
    PlayerGardens.push_back(playerGarden);
    PlayerGardensTransform.emplace_back(playerGarden->GardenTransform());
}

} // namespace game
