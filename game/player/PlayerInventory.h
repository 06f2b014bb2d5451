#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "game/player/InventoryItems.h"

namespace game {

class PlantSeedBase;
class PlayerDataSaveLoad;
class PlayerInventoryItem_UI;
class PlayerInventory_UI;

// An authored record nothing reads: the inventory has no capacity limit.
struct PlayerInventorySettings {
    int InventoryCapacity = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Optional("InventoryCapacity", &PlayerInventorySettings::InventoryCapacity);
    }
};

// What the player carries: harvested plants, each with its own weight and price, and one stack per seed
// kind. Every change is announced, then the whole inventory is saved (once "Tutorial" exists).
class PlayerInventory {
public:
    PlayerInventory() = default;

    // Listens to the screen's choice and restores the saved inventory when its file exists.
    void Initialize(PlayerInventory_UI* playerInventoryUI, PlayerDataSaveLoad* playerSavings);

    const std::vector<PlantItemRef>& PlantItems() const { return _plantItems; }
    const std::vector<PlantSeedItemRef>& PlantSeedItems() const { return _plantSeedItems; }

    // A harvested plant, priced at its weight times its kind's price per kilogram (truncated).
    void AddItem(const PlantSeedBase& plant);
    // One seed of a kind: onto its stack, or a new stack of 1.
    void AddItem(const PlantSeedData* seedData);
    // An item or stack that is not held changes nothing and raises nothing.
    void RemoveItem(const PlantItemRef& item);
    // One seed off a held stack; the last one takes the stack out.
    void RemoveItem(const PlantSeedItemRef& seedData);
    void RemoveAllPlantItems();
    // Every stack leaves with a count of 0.
    void RemoveAllSeedItems();

    // Restoring, for the save adapter: raises the add events and saves nothing.
    void LoadSavedItems(const PlantData* plantData, float weight, int cost);
    void LoadSavedSeedItems(const PlantSeedData* data, int amount);

    void OnItemSelected(PlayerInventoryItem_UI* item);

    PlantItemRef CurrentPlantItem;

    engine::Event<PlayerInventory, const PlantItemRef&> OnItemAdded;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedAdded;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedUpdated;
    engine::Event<PlayerInventory, const PlantItemRef&> OnItemRemoved;
    engine::Event<PlayerInventory, const PlantSeedItemRef&> OnSeedRemoved;

private:
    void AddOneSeed(const PlantSeedData* seedData);
    void Save();

    PlayerDataSaveLoad* _playerSavings = nullptr;
    std::vector<PlantItemRef> _plantItems;
    std::vector<PlantSeedItemRef> _plantSeedItems;
    PlayerInventory_UI* _playerInventoryUI = nullptr;
    engine::Lifetime _life;
};

// Writes the whole inventory to its save file and restores it, finding kinds by asset name.
class PlayerDataSaveLoad {
public:
    // Saved seed counts outside this range are taken as damage.
    static constexpr int MaxSavedSeedAmount = 100000;

    explicit PlayerDataSaveLoad(PlayerInventory& inventory) : _playerInventory(&inventory) {}

    // Only once "Tutorial" exists.
    void SavePlayerInventory();
    // Entries that cannot be restored are skipped, each with an error line.
    void LoadPlayerInventory();
    void DeleteSaves();

private:
    PlayerInventory* _playerInventory;
};

} // namespace game
