#pragma once
#include <memory>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/frame/PoolBase.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

class GardenUIController;
class PlantSeedBase;
class PlantSeedData;

// What a bot's garden plants and how its visits roll (a record inside BotSettings).
struct BotGardenSettings {
    // Drawn uniformly; at least one, each with its plant (refused otherwise when content loads).
    std::vector<const PlantSeedData*> PlantSeeds;
    engine::TemplateRef<::game::PlantSeedBase> PlantSeedBase;
    int PlantSeedsPreloadCount = 0;
    // Inclusive ranges of the visit's roll (0 to 10) that plant, and that remove or speed up a plant.
    engine::Vector2 PlantChance;
    engine::Vector2 PlantRemoveChance;
    // Authored; nothing reads it.
    engine::Vector2 PlantAllRemoveChance;

    template <class F> static void DeclareFields(F& f) {
        f.Field("PlantSeeds", &BotGardenSettings::PlantSeeds)
            .NotEmpty()
            .Field("PlantSeedBase", &BotGardenSettings::PlantSeedBase)
            .Field("PlantSeedsPreloadCount", &BotGardenSettings::PlantSeedsPreloadCount)
            .Field("PlantChance", &BotGardenSettings::PlantChance)
            .Field("PlantRemoveChance", &BotGardenSettings::PlantRemoveChance)
            .Optional("PlantAllRemoveChance", &BotGardenSettings::PlantAllRemoveChance);
    }
};

// A bot's small garden: planting spots, the point where its bot stands when it visits, and the place of its
// name title. Its plants come from a pool of its own and grow like any plant. Every spot is free or used,
// never both: a plant that leaves by any way (removed by the bot's roll, harvested by the player, dug up,
// killed) frees its spot and its entry, while a kind that regrows after its harvest stays where it stands.
class BotGarden : public engine::Component {
public:
    void InitializeGardenUIController(GardenUIController* gardenUIController);
    // Keeps the settings and builds the plant pool.
    void InitializeGardenSettings(const BotGardenSettings& settings);

    // Plants the seed's kind at a free spot drawn at random; false when the garden holds all it may (a
    // garden of T spots holds at most T / 2 + 1 plants, rounded down) or no plant could be had.
    bool Plant(const PlantSeedData* seedData);
    // Draws one plant: a ripe one is removed, any other gains a quarter of its grow duration.
    void RemovePlant();
    void RemoveAllPlants();
    bool IsGardenHavePlants() const { return !_plants.empty(); }

    // Pool callbacks.
    PlantSeedBase* PreloadItem();
    void GetItem(PlantSeedBase* item);
    void ReturnItem(PlantSeedBase* item);

    engine::Transform* BotPoint() const { return _botPoint.Get(); }
    engine::Transform* TittleSpawnPoint() const { return _tittleSpawnPoint.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& FreeSpots() const { return plantsSpawnPositions; }
    // In planting order; entry i stands at used spot i.
    const std::vector<engine::Ref<engine::Transform>>& UsedSpots() const { return _plantedSpawnPosition; }
    const std::vector<engine::Ref<PlantSeedBase>>& Plants() const { return _plants; }
    GardenUIController* GetGardenUIController() const { return _gardenUIController; }
    PoolBase::PoolBase<PlantSeedBase>* Pool() const { return _plantsPool.get(); }

    template <class F> static void DeclareFields(F& f);

private:
    struct Listening {
        PlantSeedBase* plant;
        engine::Subscriptions events;
    };

    // The plant has left the garden: back to the pool, its spot free again.
    void OnPlantLeft(PlantSeedBase* plant);

    engine::Ref<engine::Transform> _botPoint;
    engine::Ref<engine::Transform> _tittleSpawnPoint;
    // The free spots; at start every spot of the garden.
    std::vector<engine::Ref<engine::Transform>> plantsSpawnPositions;
    const BotGardenSettings* _botGardenSettings = nullptr;
    GardenUIController* _gardenUIController = nullptr;
    engine::TemplateRef<PlantSeedBase> _plantSeedBaseTemplate;
    std::vector<engine::Ref<engine::Transform>> _plantedSpawnPosition;
    std::vector<engine::Ref<PlantSeedBase>> _plants;
    std::unique_ptr<PoolBase::PoolBase<PlantSeedBase>> _plantsPool;
    std::vector<Listening> _listening;
};

} // namespace game
