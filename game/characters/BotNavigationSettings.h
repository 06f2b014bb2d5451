#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

class Garden;

// Where a bot's errands lead. The entry object's authored instance holds the destinations all bots share (the
// random points, the shop and the sell point); each bot gets one of its own built from them, with its
// garden's point and the player gardens open when it was made.
class BotNavigationSettings {
public:
    BotNavigationSettings() = default;
    BotNavigationSettings(engine::Transform* garden, engine::Transform* shop, engine::Transform* sellPoint,
                          const std::vector<engine::Ref<engine::Transform>>& randomPoints);

    void AddPlayerGardens(Garden* playerGarden);
    void InitializeGarden(engine::Transform* garden);
    // The random destinations of this bot (the shared authored list).
    const std::vector<engine::Ref<engine::Transform>>& RandomPointsList() const { return _randomPoints; }

    engine::Ref<engine::Transform> BotGardenTransform;
    // Parallel lists: the player gardens the bot knows and their transforms.
    std::vector<engine::Ref<engine::Transform>> PlayerGardensTransform;
    std::vector<Garden*> PlayerGardens;
    // Authored on the entry object's instance only.
    std::vector<engine::Ref<engine::Transform>> RandomPoints;
    engine::Ref<engine::Transform> ShopPointTransform;
    engine::Ref<engine::Transform> SellPointTransform;

    // The authored instance: at least one random point, the shop and the sell point.
    template <class F> static void DeclareFields(F& f) {
        f.Field("RandomPoints", &BotNavigationSettings::RandomPoints)
            .NotEmpty()
            .Field("ShopPointTransform", &BotNavigationSettings::ShopPointTransform)
            .Field("SellPointTransform", &BotNavigationSettings::SellPointTransform);
    }

private:
    std::vector<engine::Ref<engine::Transform>> _randomPoints;
};

} // namespace game
