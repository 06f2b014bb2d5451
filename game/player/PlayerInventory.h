#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedItem.h"

namespace game {

class PlantSeedBase;
class PlayerDataSaveLoad;

// An authored record nothing reads: the inventory has no capacity limit.
struct PlayerInventorySettings {
    int InventoryCapacity = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Optional("InventoryCapacity", &PlayerInventorySettings::InventoryCapacity);
    }
};

// What the player carries: harvested plants, each with its own weight and price, and one stack per seed
// kind. Every change is announced, then the whole inventory is saved (once "Tutorial" exists).
//
// The bag has two bounds, so that whatever it holds is saved and read back whole and a start never has to
// build more than a bounded number of cells: at most kMaxSeedAmount seeds of one kind (a stack at the bound
// takes no more) and kMaxPlantItems harvested plants. Restoring holds saved entries to the same bounds.
class PlayerInventory {
public:
    static constexpr int kMaxSeedAmount = 100000;
    static constexpr std::size_t kMaxPlantItems = 1000;

    PlayerInventory() = default;

    // Restores the saved inventory when its file exists. The inventory knows no screen: its screen shows it
    // and hands it the player's choice (OnItemSelected), before anyone else hears of it.
    void Initialize(PlayerDataSaveLoad* playerSavings);

    const std::vector<PlantItemRef>& PlantItems() const { return _plantItems; }
    const std::vector<PlantSeedItemRef>& PlantSeedItems() const { return _plantSeedItems; }

    // Whether one more harvested plant, or one more seed of this kind, fits in the bag.
    bool CanTakePlant() const { return _plantItems.size() < kMaxPlantItems; }
    bool CanTakeSeed(const PlantSeedData* seedData) const;

    // Each operation that may refuse says whether it acted; a refusal changes, raises and saves nothing.

    // A harvested plant, priced at its weight times its kind's price per kilogram (truncated). A full bag
    // takes nothing, with an error line: callers ask CanTakePlant first.
    bool AddItem(const PlantSeedBase& plant);
    // One seed of a kind: onto its stack, or a new stack of 1. A full stack takes nothing, with an error
    // line: callers ask CanTakeSeed first.
    bool AddItem(const PlantSeedData* seedData);
    // An item or stack that is not held is refused.
    bool RemoveItem(const PlantItemRef& item);
    // One seed off a held stack; the last one takes the stack out.
    bool RemoveItem(const PlantSeedItemRef& seedData);
    void RemoveAllPlantItems();
    // Every stack leaves with a count of 0.
    void RemoveAllSeedItems();

    // Restoring, for the save adapter: raises the add events and saves nothing. False when the bag holds
    // kMaxPlantItems already.
    bool LoadSavedItems(const PlantData* plantData, float weight, int cost);
    // Onto the kind's stack (a new stack arrives with one add event, then one update when it holds more),
    // up to kMaxSeedAmount; returns how many seeds it took.
    int LoadSavedSeedItems(const PlantSeedData* data, int amount);

    // A cell was chosen on the screen: the plant item it shows, none for a seed stack's cell (which changes
    // nothing). CurrentPlantItem becomes the first held plant item of that kind, or none.
    void OnItemSelected(const PlantItemRef& chosenPlant);
    // Ends with the inventory; whoever calls it back binds to it.
    const engine::Lifetime& Life() const { return _life; }

    PlantItemRef CurrentPlantItem;

    engine::Event<PlayerInventory, const PlantItemRef&> OnItemAdded;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedAdded;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedUpdated;
    engine::Event<PlayerInventory, const PlantItemRef&> OnItemRemoved;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedRemoved;

private:
    PlantSeedItemRef HeldStack(const PlantSeedData* seedData) const;
    // Onto the kind's stack (made with one seed if there is none), raising its add and update events.
    void AddSeeds(const PlantSeedData* seedData, int amount);
    void Save();

    PlayerDataSaveLoad* _playerSavings = nullptr;
    std::vector<PlantItemRef> _plantItems;
    std::vector<PlantSeedItemRef> _plantSeedItems;
    engine::Lifetime _life;
};

// Writes the whole inventory to its save file and restores it, finding kinds by asset name.
class PlayerDataSaveLoad {
public:
    explicit PlayerDataSaveLoad(PlayerInventory& inventory) : _playerInventory(&inventory) {}

    // Only once "Tutorial" exists.
    void SavePlayerInventory();
    // Entries that cannot be restored are skipped with error lines (the first few one by one, then how many
    // more); the work is linear in the file's entries whatever their counts.
    void LoadPlayerInventory();
    void DeleteSaves();

private:
    PlayerInventory* _playerInventory;
};

} // namespace game
