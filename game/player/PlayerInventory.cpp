/*
 * Keeps the player's bag in memory and mirrors it to a save file. A change updates the lists,
 * raises the matching event and then asks the save adapter to write the whole bag again. Restoring
 * runs the other way: the adapter reads a record, finds each kind by name and feeds the entries
 * back through LoadSavedItems and LoadSavedSeedItems, which raise events but do not save. Items
 * and stacks are shared references compared by identity, so a tool that keeps a stack sees its
 * count change.
 */
#include "game/player/PlayerInventory.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/garden/PlantSeedBase.h"

#include <algorithm>
#include <cmath>

namespace game {

// Restoring announces its entries through the add events, so a screen that is to show them must
// have subscribed before this call. With a null adapter the bag still works but is neither
// restored nor saved.
void PlayerInventory::Initialize(PlayerDataSaveLoad* playerSavings) {
    _playerSavings = playerSavings;
    if (playerSavings && BinarySavingSystem::IsInventoryFileExist()) playerSavings->LoadPlayerInventory();
}

void PlayerInventory::Save() {
    if (_playerSavings) _playerSavings->SavePlayerInventory();
}

bool PlayerInventory::AddItem(const PlantSeedBase& plant) {
    if (!CanTakePlant()) {
        engine::Debug::LogError("Inventory: the bag holds " + std::to_string(kMaxPlantItems) +
                                " plants already; the harvested plant was not taken");
        return false;
    }
    auto item = std::make_shared<PlantItem>(plant.GetPlantData(), plant.GetPlantWeight(),
                                            plant.GetCurrentPlantCost());
    // The item is in the list before the event goes out, so a handler that reads PlantItems
    // already finds it there.
    _plantItems.push_back(item);
    OnItemAdded.Raise(item);
    Save();
    return true;
}

// Compares the kind's address, not its name, and returns the bag's own stack rather than a copy: a
// change made through the result is a change to the bag.
PlantSeedItemRef PlayerInventory::HeldStack(const PlantSeedData* seedData) const {
    auto held = std::find_if(_plantSeedItems.begin(), _plantSeedItems.end(),
                             [seedData](const PlantSeedItemRef& s) { return s->Data == seedData; });
    return held != _plantSeedItems.end() ? *held : nullptr;
}

bool PlayerInventory::CanTakeSeed(const PlantSeedData* seedData) const {
    PlantSeedItemRef stack = HeldStack(seedData);
    return !stack || stack->Amount < kMaxSeedAmount;
}

// Expects an amount of at least 1 that already fits; callers check the bound and decide about
// saving. A new stack starts with one seed, which is taken off the amount. Adding 5 of a new kind
// raises the add event at a count of 1, then adds the other 4 and raises one update at 5.
void PlayerInventory::AddSeeds(const PlantSeedData* seedData, int amount) {
    PlantSeedItemRef stack = HeldStack(seedData);
    if (!stack) {
        stack = std::make_shared<PlantSeedItem>(seedData);
        _plantSeedItems.push_back(stack);
        OnSeedAdded.Raise(stack);
        if (--amount == 0) return;
    }
    stack->AddAmount(amount);
    OnSeedUpdated.Raise(stack);
}

bool PlayerInventory::AddItem(const PlantSeedData* seedData) {
    if (!CanTakeSeed(seedData)) {
        engine::Debug::LogError("Inventory: the bag holds " + std::to_string(kMaxSeedAmount) + " of " +
                                (seedData ? seedData->SeedName : std::string("that seed")) +
                                " already; the seed was not taken");
        return false;
    }
    AddSeeds(seedData, 1);
    Save();
    return true;
}

bool PlayerInventory::RemoveItem(const PlantItemRef& item) {
    auto held = std::find(_plantItems.begin(), _plantItems.end(), item);
    if (!item || held == _plantItems.end()) return false;
    PlantItemRef removed = item; // the caller's reference may be the one erased
    _plantItems.erase(held);
    OnItemRemoved.Raise(removed);
    // The choice is dropped whichever plant was removed, and only after the event, so handlers of
    // the removal still see the old one.
    CurrentPlantItem = nullptr;
    Save();
    return true;
}

bool PlayerInventory::RemoveItem(const PlantSeedItemRef& seedData) {
    auto held = std::find(_plantSeedItems.begin(), _plantSeedItems.end(), seedData);
    if (!seedData || held == _plantSeedItems.end()) return false;
    // This copy keeps the stack alive for the event below, even when the caller passed the list's
    // own element and the erase destroys it. A stack of 3 drops to 2 and raises an update; a stack
    // of 1 drops to 0, leaves the list and raises a removal.
    PlantSeedItemRef stack = seedData;
    stack->RemoveAmount(1);
    if (stack->Amount > 0) {
        OnSeedUpdated.Raise(stack);
    } else {
        _plantSeedItems.erase(held);
        OnSeedRemoved.Raise(stack);
    }
    Save();
    return true;
}

void PlayerInventory::RemoveAllPlantItems() {
    // Walks a copy, so a handler that alters the list cannot upset the loop. Unlike in RemoveItem,
    // the list still holds the plants while the events go out. One save at the end covers them
    // all.
    std::vector<PlantItemRef> items = _plantItems;
    for (const PlantItemRef& item : items) {
        OnItemRemoved.Raise(item);
        CurrentPlantItem = nullptr;
    }
    _plantItems.clear();
    Save();
}

void PlayerInventory::RemoveAllSeedItems() {
    // The removal events go out while the stacks still have their counts; only then are the counts
    // set to 0 and the list cleared.
    std::vector<PlantSeedItemRef> stacks = _plantSeedItems;
    for (const PlantSeedItemRef& stack : stacks)
        OnSeedRemoved.Raise(stack);
    // A stack a tool still holds is empty now, so it plants nothing.
    for (const PlantSeedItemRef& stack : stacks)
        stack->Amount = 0;
    _plantSeedItems.clear();
    Save();
}

// Does not save, because a save in the middle of a restore could overwrite the file with only the
// entries read so far.
bool PlayerInventory::LoadSavedItems(const PlantData* plantData, float weight, int cost) {
    if (!CanTakePlant()) return false;
    auto item = std::make_shared<PlantItem>(plantData, weight, cost);
    _plantItems.push_back(item);
    OnItemAdded.Raise(item);
    return true;
}

int PlayerInventory::LoadSavedSeedItems(const PlantSeedData* data, int amount) {
    PlantSeedItemRef stack = HeldStack(data);
    // Takes what still fits. With 99,990 held and 30 offered, 10 are taken and 10 is returned, so
    // the caller can report the other 20. A full stack gives 0 and raises nothing.
    int taken = std::min(amount, kMaxSeedAmount - (stack ? stack->Amount : 0));
    if (taken > 0) AddSeeds(data, taken);
    return std::max(taken, 0);
}

void PlayerInventory::OnItemSelected(const PlantItemRef& chosenPlant) {
    if (!chosenPlant) return;
    const PlantData* kind = chosenPlant->PlantData;
    auto first = std::find_if(_plantItems.begin(), _plantItems.end(),
                              [kind](const PlantItemRef& p) { return p->PlantData == kind; });
    CurrentPlantItem = first != _plantItems.end() ? *first : nullptr;
}

void PlayerDataSaveLoad::SavePlayerInventory() {
    if (!engine::Preferences::HasKey("Tutorial")) return;
    // The record is a set of parallel arrays: index i describes the same item in each. An item
    // without a kind therefore still writes an empty name, which keeps the later entries aligned.
    PlayerItemsInventoryData record;
    for (const PlantItemRef& item : _playerInventory->PlantItems()) {
        record.plantItemsNames.emplace_back(item->PlantData ? item->PlantData->name() : std::string());
        record.plantItemsWeight.push_back(item->PlantWeight);
        record.plantItemsCost.push_back(item->PlantCost);
    }
    for (const PlantSeedItemRef& stack : _playerInventory->PlantSeedItems()) {
        record.seedItemsNames.emplace_back(stack->Data ? stack->Data->name() : std::string());
        record.seedItemsAmount.push_back(stack->Amount);
    }
    BinarySavingSystem::SavePlayerInventory(record);
}

namespace {

// The error lines of one load: a damaged file of a million entries gives a few lines, not a million.
class LoadProblems {
public:
    explicit LoadProblems(std::string where) : _where(std::move(where)) {}
    // Runs when the load returns and sums up what was not shown: 25 problems give 10 lines of
    // their own and then one line for the other 15.
    ~LoadProblems() {
        if (_count > kShown)
            engine::Debug::LogError(_where + std::to_string(_count - kShown) + " more entries skipped");
    }
    void Add(const std::string& text) {
        if (++_count <= kShown) engine::Debug::LogError(_where + text);
    }

private:
    static constexpr int kShown = 10;
    std::string _where;
    int _count = 0;
};

} // namespace

void PlayerDataSaveLoad::LoadPlayerInventory() {
    std::optional<PlayerItemsInventoryData> record = BinarySavingSystem::LoadPlayerInventory();
    if (!record) return;
    const std::string where = BinarySavingSystem::InventoryPath() + ": ";
    // Arrays of different lengths: only the entries every array describes are read.
    std::size_t plants = std::min(
        {record->plantItemsNames.size(), record->plantItemsWeight.size(), record->plantItemsCost.size()});
    // With 5 names, 5 weights and 4 prices, 4 plants are read and the fifth name and weight are
    // ignored.
    if (plants != record->plantItemsNames.size() || plants != record->plantItemsWeight.size() ||
        plants != record->plantItemsCost.size())
        engine::Debug::LogError(where + "the plant item arrays differ in length; reading " +
                                std::to_string(plants));
    std::size_t seeds = std::min(record->seedItemsNames.size(), record->seedItemsAmount.size());
    if (seeds != record->seedItemsNames.size() || seeds != record->seedItemsAmount.size())
        engine::Debug::LogError(where + "the seed arrays differ in length; reading " + std::to_string(seeds));

    LoadProblems problems(where);
    std::size_t overPlants = 0;
    for (std::size_t i = 0; i < plants; ++i) {
        std::string name = record->plantItemsNames[i].value_or("");
        const PlantData* kind = engine::Resources::Load<PlantData>(PlantsDataFolder + name);
        float weight = record->plantItemsWeight[i];
        // The finite test is needed beside the sign test, since a NaN weight is not less than 0
        // and would pass. Only a valid entry reaches LoadSavedItems, so overPlants counts just
        // those the full bag refused.
        if (!kind)
            problems.Add("plant item " + std::to_string(i) + " names no plant kind: '" + name + "'");
        else if (!std::isfinite(weight) || weight < 0 || record->plantItemsCost[i] < 0)
            problems.Add("plant item " + std::to_string(i) + " has a bad weight or price");
        else if (!_playerInventory->LoadSavedItems(kind, weight, record->plantItemsCost[i]))
            ++overPlants;
    }
    if (overPlants > 0)
        engine::Debug::LogError(where + std::to_string(overPlants) + " plant items past the bag's " +
                                std::to_string(PlayerInventory::kMaxPlantItems) + " left out");
    // Two entries of one kind merge into one stack. If both hold 60,000, the second adds 40,000
    // and the other 20,000 are reported as left out.
    for (std::size_t j = 0; j < seeds; ++j) {
        std::string name = record->seedItemsNames[j].value_or("");
        const PlantSeedData* kind = engine::Resources::Load<PlantSeedData>(SeedDataFolder + name);
        int amount = record->seedItemsAmount[j];
        if (!kind)
            problems.Add("seed stack " + std::to_string(j) + " names no seed kind: '" + name + "'");
        else if (amount < 1 || amount > PlayerInventory::kMaxSeedAmount)
            problems.Add("seed stack " + std::to_string(j) + " has a bad count " + std::to_string(amount));
        else if (int taken = _playerInventory->LoadSavedSeedItems(kind, amount); taken < amount)
            problems.Add("seed stack " + std::to_string(j) + ": " + std::to_string(amount - taken) + " " +
                         name + " left out, past the bag's " +
                         std::to_string(PlayerInventory::kMaxSeedAmount) + " of one kind");
    }
}

// Removes the garden's saves along with the bag's. The bag in memory keeps its contents, so its
// next change can write the inventory file again.
void PlayerDataSaveLoad::DeleteSaves() {
    BinarySavingSystem::DeletePlayerInventorySaves();
    BinarySavingSystem::DeleteGardenSaves();
}

} // namespace game
