/*
 * Registers the plant kind as an asset and checks the finished catalogue when content loads.
 * DeclareFields ties each authored key to its member, and CheckCatalogue then walks all loaded
 * assets twice: the first walk tests plants and seeds and gathers the rarities the seeds use, the
 * second finds the rarity tables that must cover them. Problems are added to a shared error list
 * rather than stopping at the first, so one load reports them all.
 */
#include "game/economy/PlantData.h"

#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/SeedRarityTypeData.h"

#include <array>
#include <set>

namespace game {

// The unnamed argument only picks the overload. Names stand in the order of the enum's values, so
// a new value needs its name at the same position.
std::span<const std::string_view> EnumNames(HarvestType) {
    static constexpr std::array<std::string_view, 2> names = {"Harvestable", "NotHarvestable"};
    return names;
}

template <class F>
void PlantData::DeclareFields(F& f) {
    // GrowDurationMultiplier may be left out and then keeps the header's default of 1.
    f.Field("HarvestType", &PlantData::HarvestType)
        .Field("PlantName", &PlantData::PlantName)
        .Field("PlantModel", &PlantData::PlantModel)
        .Field("PlantIcon", &PlantData::PlantIcon)
        .Field("PlantWeightRandomRange", &PlantData::PlantWeightRandomRange)
        .Field("PlantCostPerKilo", &PlantData::PlantCostPerKilo)
        .Field("GrowDuration", &PlantData::GrowDuration)
        .Optional("GrowDurationMultiplier", &PlantData::GrowDurationMultiplier)
        .Field("GrowScale", &PlantData::GrowScale)
        .Field("SeedData", &PlantData::SeedData)
        .Field("ColliderCenter", &PlantData::ColliderCenter)
        .Field("ColliderSize", &PlantData::ColliderSize);
}

ENGINE_REGISTER_ASSET(PlantData);

namespace {

// A broken catalogue stops the start: kinds that do not name each other back, clashing display
// names (seed names also key preferences), unordered weight ranges, rarities without a colour or label,
// and values out of range: negative prices and weights give things away or pay for them, a plant's price
// past a whole number (its heaviest weight times its price per kilogram) and a seed sold back for more
// than it costs mint money.
void CheckCatalogue(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    // Starts each message with the asset's file: directory D and path P give "D/P.json: ".
    auto where = [&](const engine::Asset* a) { return db.directory() + "/" + a->path() + ".json: "; };
    std::set<std::string> plantNames, seedNames;
    std::set<SeedRarityType> rarities;
    for (const engine::Asset* a : db.AllAssets()) {
        if (auto* p = dynamic_cast<const PlantData*>(a)) {
            // The link is tested from both ends, here and in the seed branch. Two plants sharing
            // one seed cannot both pass, since that seed names one plant back.
            if (!p->SeedData || p->SeedData->PlantData != p)
                errors.push_back(where(p) + "SeedData: expected a seed whose PlantData names this plant back");
            // Written as a negated comparison so that a NaN bound fails too; x equal to y is
            // allowed and gives a fixed weight.
            if (!(p->PlantWeightRandomRange.x <= p->PlantWeightRandomRange.y))
                errors.push_back(where(p) + "PlantWeightRandomRange: expected x (lightest) <= y (heaviest)");
            else if (p->PlantWeightRandomRange.x < 0)
                errors.push_back(where(p) + "PlantWeightRandomRange: expected weights of 0 kg or more");
            // The price bound is 2 to the power 31, the first value an int cannot hold. A heaviest
            // weight of 3 at 1000000000 per kilogram gives 3000000000 and is rejected.
            if (p->PlantCostPerKilo < 0)
                errors.push_back(where(p) + "PlantCostPerKilo: expected a price of 0 or more");
            // Worked out as the game does: in single precision, then truncated.
            else if (!(p->PlantWeightRandomRange.y * static_cast<float>(p->PlantCostPerKilo) < 2147483648.0f))
                errors.push_back(where(p) + "PlantWeightRandomRange: expected the heaviest plant's price (y "
                                            "times PlantCostPerKilo) below 2147483648");
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            if (p->path().rfind(PlantsDataFolder, 0) != 0)
                errors.push_back(where(p) + "expected plant kinds in " + PlantsDataFolder);
            // insert reports false for a name already in the set, so the later kind gets the error
            // and the first one does not.
            if (!plantNames.insert(p->PlantName).second)
                errors.push_back(where(p) + "PlantName: expected a name no other plant kind has");
        } else if (auto* s = dynamic_cast<const PlantSeedData*>(a)) {
            if (!s->PlantData || s->PlantData->SeedData != s)
                errors.push_back(where(s) + "PlantData: expected a plant whose SeedData names this seed back");
            if (s->SeedCost < 0) errors.push_back(where(s) + "SeedCost: expected a price of 0 or more");
            if (!(s->SeedSellCostMultiplier >= 0 && s->SeedSellCostMultiplier <= 1))
                errors.push_back(where(s) +
                                 "SeedSellCostMultiplier: expected a share of the seed's price, 0 to 1");
            if (s->path().rfind(SeedDataFolder, 0) != 0)
                errors.push_back(where(s) + "expected seed kinds in " + SeedDataFolder);
            if (!seedNames.insert(s->SeedName).second)
                errors.push_back(where(s) + "SeedName: expected a name no other seed kind has");
            // Gathers only rarities in use; one that no seed has needs no colour or label.
            rarities.insert(s->SeedRarityType);
        }
    }
    // A separate walk, because the set of rarities is complete only after every seed has been
    // seen.
    std::vector<const SeedRarityTypeData*> tables;
    for (const engine::Asset* a : db.AllAssets())
        if (auto* t = dynamic_cast<const SeedRarityTypeData*>(a)) tables.push_back(t);
    if (rarities.empty()) return;
    if (tables.empty()) {
        errors.push_back(db.directory() + ": expected a SeedRarityTypeData asset for the seeds' rarities");
        return;
    }
    // Each table must cover every used rarity by itself; two tables cannot fill each other's gaps.
    for (const SeedRarityTypeData* t : tables)
        for (SeedRarityType r : rarities) {
            std::string name(EnumNames(r)[static_cast<std::size_t>(r)]);
            if (!t->SeedRarityTypeDictionary.count(r))
                errors.push_back(where(t) + "SeedRarityTypeDictionary: expected a colour for " + name);
            if (!t->SeedRarityTypeLocalizationDictionary.count(r))
                errors.push_back(where(t) + "SeedRarityTypeLocalizationDictionary: expected a label for " + name);
        }
}

// Initialising this constant is what adds the validator; its value is never read.
[[maybe_unused]] const bool catalogueChecked = engine::ContentDatabase::AddValidator(CheckCatalogue);

} // namespace

} // namespace game
