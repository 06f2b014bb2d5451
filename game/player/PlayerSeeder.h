#pragma once
#include "engine/assets/AudioClip.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedItem.h"

namespace engine {
class AudioSource;
class Camera;
class Transform;
} // namespace engine

namespace game {

class GardenRow;
class PlantSeedBase;
class PlayerInventory;
class PlayerInventoryItem_UI;
class PlayerInventory_UI;
class PlayerShovel;
class PlayerUIController;
class WayfarerInputs;

// The seeder's authored settings.
struct PlayerSeederSettings {
    // The first three are authored but read by nothing: the rows make their own plants.
    engine::TemplateRef<PlantSeedBase> PlantBaseTemplate;
    float RotateYOffset = 0;
    int PlantBasePreloadCount = 0;
    float RayCastLength = 0;
    engine::LayerSet RayCastMask;
    float AudioSourceVolume = 0;
    // Once for each seed planted.
    const engine::AudioClip* PlantClip = nullptr;
    // Once for each plant harvested.
    const engine::AudioClip* HarvestClip = nullptr;

    template <class F> static void DeclareFields(F& f) {
        f.Field("PlantBaseTemplate", &PlayerSeederSettings::PlantBaseTemplate)
            .Field("RotateYOffset", &PlayerSeederSettings::RotateYOffset)
            .Field("PlantBasePreloadCount", &PlayerSeederSettings::PlantBasePreloadCount)
            .Field("RayCastLength", &PlayerSeederSettings::RayCastLength)
            .Field("RayCastMask", &PlayerSeederSettings::RayCastMask)
            .Field("AudioSourceVolume", &PlayerSeederSettings::AudioSourceVolume)
            .Field("PlantClip", &PlayerSeederSettings::PlantClip)
            .Field("HarvestClip", &PlayerSeederSettings::HarvestClip);
    }
};

// The player's tap tool for its own gardens: a tap on a ripe plant harvests it; a tap on a row of an
// opened garden with room plants one seed of the chosen stack; a full row or a locked garden shows the
// HUD's full-row icon. It stands aside while the shovel is selected.
class PlayerSeeder {
public:
    static constexpr const char* kFirstPlantingKey = "EventForFirstSeedPlanting";

    // The tap comes from the inputs' world touch: the look pad is a UI element over the world, and a touch
    // that began on another HUD control never reaches the world.
    PlayerSeeder(const PlayerSeederSettings& settings, PlayerInventory& inventory,
                 PlayerInventory_UI* playerInventoryUI, PlayerUIController* playerUIController,
                 engine::AudioSource* source, const PlayerShovel& shovel, engine::Transform* player,
                 const WayfarerInputs& inputs);

    void Tick();
    // The one harvest path (the shovel's too): the item goes in only when the plant really was harvested.
    void CollectPlant(PlantSeedBase& plant);
    void OnInventoryItemSelected(PlayerInventoryItem_UI* item);

    // The stack last chosen in the inventory panel, the stack itself; none after a plant cell is chosen.
    PlantSeedItemRef CurrentSeedItem;

private:
    void CastRay();
    void PlantAt(GardenRow& row, engine::Vector3 point);

    const PlayerSeederSettings* _settings;
    PlayerInventory* _playerInventory;
    engine::Ref<PlayerUIController> _playerUIController;
    const PlayerShovel* _playerShovel;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::AudioSource> _source;
    const WayfarerInputs* _inputs;
    engine::Lifetime _life;
};

} // namespace game
