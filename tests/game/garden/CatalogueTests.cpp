/*
 * Writes small content folders of plant, seed and rarity JSON and checks what loading them gives.
 * The helpers' defaults describe a catalogue that loads, and their arguments let a case spoil one
 * part of it. One test follows the links of a good catalogue from plant to seed and back; the
 * other runs a table of spoiled ones and searches the error text for the expected message. Assets
 * refer to each other by path without the .json ending, so file names and links must change
 * together.
 */
#include "engine/content/ContentDatabase.h"
#include "game/garden/Catalogue.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::ContentFolder;

namespace {

// One plant kind and its seed, with the parts a case may replace.
void WriteKind(ContentFolder& c, const std::string& name, const std::string& seedOf = "",
               const std::string& range = "[0.5, 1.5]", const std::string& rarity = "Rare") {
    c.Write("Data/PlantsData/" + name + ".json", R"({"$type": "PlantData", "HarvestType": "Harvestable",
        "PlantName": ")" + name + R"(", "PlantModel": "Templates/Model", "PlantIcon": null,
        "PlantWeightRandomRange": )" + range + R"(, "PlantCostPerKilo": 10, "GrowDuration": 30, "GrowScale": 1,
        "SeedData": "Data/SeedData/)" + name + R"(Seed", "ColliderCenter": [0, 0.5, 0], "ColliderSize": [1, 1, 1]})");
    // Without seedOf the seed links back to its own plant. WriteKind(c, "Beet", "Carrot") makes
    // BeetSeed name Carrot while Beet still names BeetSeed, so one direction of the pair is wrong.
    c.Write("Data/SeedData/" + name + "Seed.json", R"({"$type": "PlantSeedData", "SeedRarityType": ")" + rarity +
        R"(", "SeedCost": 5, "SeedName": ")" + name + R"( seed", "SeedImage": null,
        "PlantData": "Data/PlantsData/)" + (seedOf.empty() ? name : seedOf) + R"("})");
}

// Both strings are pasted between braces, so they must hold the inside of a JSON object. The
// defaults cover Rare alone, which matches WriteKind's default rarity.
void WriteBase(ContentFolder& c, const std::string& rarities = R"("Rare": "#3080ff")",
               const std::string& labels = R"("Rare": {"English": "Rare"})") {
    c.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
    c.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData", "SeedRarityTypeDictionary": {)" +
        rarities + R"(}, "SeedRarityTypeLocalizationDictionary": {)" + labels + "}}");
}

} // namespace

TEST(CatalogueTest, KindsLoadAndNameEachOther) {
    ContentFolder c;
    WriteBase(c);
    WriteKind(c, "Carrot");
    ASSERT_TRUE(c.Load()) << c.ErrorText();
    auto* carrot = engine::Resources::Load<PlantData>("Data/PlantsData/Carrot");
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(carrot->GrowDurationMultiplier, 1.0f) << "the default speed";
    EXPECT_EQ(carrot->SeedData->SeedSellCostMultiplier, 0.75f);
    // Compares addresses: the seed's link must resolve to the very object that Load returned, not
    // to an equal copy.
    EXPECT_EQ(carrot->SeedData->PlantData, carrot);
    EXPECT_EQ(carrot->SeedData->SeedRarityType, SeedRarityType::Rare);
}

TEST(CatalogueTest, ABrokenCatalogueNamesTheAsset) {
    struct Case {
        const char* what;
        std::function<void(ContentFolder&)> write;
        const char* expected;
    };
    const Case cases[] = {
        {"a seed growing another kind",
         [](ContentFolder& c) {
             WriteBase(c);
             WriteKind(c, "Carrot");
             // Carrot exists, so BeetSeed's link does find a plant; the fault is that Carrot's
             // SeedData names CarrotSeed.
             WriteKind(c, "Beet", "Carrot");
         },
         "Data/SeedData/BeetSeed.json: PlantData: expected a plant whose SeedData names this seed back"},
        {"unordered weights",
         [](ContentFolder& c) {
             WriteBase(c);
             WriteKind(c, "Carrot", "", "[2, 1]");
         },
         "Data/PlantsData/Carrot.json: PlantWeightRandomRange: expected x (lightest) <= y (heaviest)"},
        {"a rarity without a colour",
         [](ContentFolder& c) {
             // The label for Rare keeps its default, so the colour is the one thing missing.
             WriteBase(c, R"("Common": "#ffffff")");
             WriteKind(c, "Carrot");
         },
         "Data/SeedRarityTypeData.json: SeedRarityTypeDictionary: expected a colour for Rare"},
        {"a rarity without a label",
         [](ContentFolder& c) {
             WriteBase(c, R"("Rare": "#3080ff")", "");
             WriteKind(c, "Carrot");
         },
         "SeedRarityTypeLocalizationDictionary: expected a label for Rare"},
    };
    for (const Case& k : cases) {
        ContentFolder c;
        k.write(c);
        EXPECT_FALSE(c.Load()) << k.what;
        EXPECT_NE(c.ErrorText().find(k.expected), std::string::npos) << k.what << ":\n" << c.ErrorText();
    }
}
