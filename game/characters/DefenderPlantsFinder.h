#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace game {

class PlantSeedBase;

// The plant a defender has chosen, held one at a time. While held the plant is marked tended, so every
// other defender's search skips it, and the defender listens to that plant alone: its ripening, harvest,
// removal or death is announced once through OnHeldPlantLeft. Letting go (the defender left the plant's
// states, was removed, or took another plant) drops the mark and the plant's events.
class DefenderPlantsFinder {
public:
    DefenderPlantsFinder() = default;
    ~DefenderPlantsFinder();
    DefenderPlantsFinder(const DefenderPlantsFinder&) = delete;
    DefenderPlantsFinder& operator=(const DefenderPlantsFinder&) = delete;

    // Takes hold of the plant (letting go of any other), then announces it.
    void SetFindedPlant(PlantSeedBase* plantSeedBase);
    void LetGo();

    // The plant held, while it exists.
    PlantSeedBase* CurrentPlant() const { return _plant.Get(); }
    // Whether a plant was taken and not let go since, even one that no longer exists.
    bool Holds() const { return _claimed != nullptr; }
    // Held by some defender.
    static bool IsTended(const PlantSeedBase* plant);

    engine::Event<DefenderPlantsFinder, PlantSeedBase*> OnPlantFinded;
    engine::Event<DefenderPlantsFinder, PlantSeedBase*> OnHeldPlantLeft;

private:
    void Left(PlantSeedBase* plant);

    engine::Ref<PlantSeedBase> _plant;
    // The mark's key, kept apart from the handle: a plant destroyed while held is still let go of.
    const PlantSeedBase* _claimed = nullptr;
    engine::Subscriptions _plantEvents;
};

} // namespace game
