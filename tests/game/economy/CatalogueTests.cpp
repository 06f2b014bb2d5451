/*
 * Writes small catalogues of plants, seeds and rarities as JSON into a temporary content folder,
 * loads them and checks either the loaded objects or the error text. WriteBase supplies what each
 * kind refers to, WriteKind adds a plant with its seed, and KindPriced wraps both for cases that
 * differ in numbers alone. A test writes everything first and then calls Load once. Valid
 * catalogues, including those at the limits of their ranges, must load; broken ones must fail with
 * a message naming the fault.
 */
#include "engine/content/ContentDatabase.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/SeedRarityTypeData.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace game;
using testing_support::ContentFolder;

namespace {

// One plant kind and its seed, with the parts a case may replace.
struct Prices {
    // Held as text and pasted into the JSON unquoted, so a case can give a number such as 3e38
    // exactly as it wants it read.
    std::string perKilo = "10", seedCost = "5";
    std::string sellShare; // none: the default
};
// Writes two files that name each other. With seedOf given, the seed points at that plant while
// its own plant still points at it, which breaks the pair.
void WriteKind(ContentFolder& c, const std::string& name, const std::string& seedOf = "",
               const std::string& range = "[0.5, 1.5]", const std::string& rarity = "Rare",
               const Prices& prices = {}) {
    c.Write("Data/PlantsData/" + name + ".json", R"({"$type": "PlantData", "HarvestType": "Harvestable",
        "PlantName": ")" + name + R"(", "PlantModel": "Templates/Model", "PlantIcon": null,
        "PlantWeightRandomRange": )" + range + R"(, "PlantCostPerKilo": )" + prices.perKilo + R"(,
        "GrowDuration": 30, "GrowScale": 1, "SeedData": "Data/SeedData/)" + name + R"(Seed",
        "ColliderCenter": [0, 0.5, 0], "ColliderSize": [1, 1, 1]})");
    // An empty sellShare leaves the whole key out, not just its value, so the loader has to fall
    // back on its default.
    c.Write("Data/SeedData/" + name + "Seed.json", R"({"$type": "PlantSeedData", "SeedRarityType": ")" + rarity +
        R"(", "SeedCost": )" + prices.seedCost +
        (prices.sellShare.empty() ? "" : R"(, "SeedSellCostMultiplier": )" + prices.sellShare) +
        R"(, "SeedName": ")" + name + R"( seed", "SeedImage": null,
        "PlantData": "Data/PlantsData/)" + (seedOf.empty() ? name : seedOf) + R"("})");
}

// Both parameters are the inside of a JSON object, so an empty string makes an empty dictionary.
// Must be written along with the kinds, which name the model and a rarity from here.
void WriteBase(ContentFolder& c, const std::string& rarities = R"("Rare": "#3080ff")",
               const std::string& labels = R"("Rare": {"English": "Rare"})") {
    c.Write("Templates/Model.json", R"({"$template": {"name": "Model"}})");
    c.Write("Data/SeedRarityTypeData.json", R"({"$type": "SeedRarityTypeData", "SeedRarityTypeDictionary": {)" +
        rarities + R"(}, "SeedRarityTypeLocalizationDictionary": {)" + labels + "}}");
}

// A catalogue of one kind with these prices and weights.
std::function<void(ContentFolder&)> KindPriced(const std::string& range, Prices prices) {
    // Captures by copy, because the function is run after the arguments of KindPriced are gone.
    return [=](ContentFolder& c) {
        WriteBase(c);
        WriteKind(c, "Carrot", "", range, "Rare", prices);
    };
}

} // namespace

TEST(CatalogueTest, KindsLoadAndNameEachOther) {
    ContentFolder c;
    WriteBase(c);
    WriteKind(c, "Carrot");
    ASSERT_TRUE(c.Load()) << c.ErrorText();
    auto* carrot = engine::Resources::Load<PlantData>("Data/PlantsData/Carrot");
    ASSERT_NE(carrot, nullptr);
    // WriteKind does not write this field, so 1 comes from the type itself, as does the 0.75
    // below.
    EXPECT_EQ(carrot->GrowDurationMultiplier, 1.0f) << "the default speed";
    EXPECT_EQ(carrot->SeedData->SeedSellCostMultiplier, 0.75f);
    // Compares addresses: the seed must lead back to the very object that Resources returned, not
    // to a second copy.
    EXPECT_EQ(carrot->SeedData->PlantData, carrot);
    EXPECT_EQ(carrot->SeedData->SeedRarityType, SeedRarityType::Rare);
}

// The second case is the dearest plant allowed here: 2 kg times 1073741760 is 2147483520, still
// below 2147483648. The first has zero for each price, weight and share.
TEST(CatalogueTest, PricesAndWeightsAtTheirBoundsLoad) {
    for (auto write : {KindPriced("[0, 0]", {.perKilo = "0", .seedCost = "0", .sellShare = "0"}),
                       KindPriced("[0, 2]", {.perKilo = "1073741760", .sellShare = "1"})}) {
        ContentFolder c;
        write(c);
        EXPECT_TRUE(c.Load()) << c.ErrorText();
    }
}

TEST(CatalogueTest, ABrokenCatalogueNamesTheAsset) {
    struct Case {
        const char* what;
        std::function<void(ContentFolder&)> write;
        const char* expected;
    };
    // Each expected text is a piece of the message, not the whole. In the case just past the
    // limit, 2 kg times 1073741824 is exactly 2147483648, which is already refused.
    const Case cases[] = {
        {"a seed growing another kind",
         [](ContentFolder& c) {
             WriteBase(c);
             WriteKind(c, "Carrot");
             // Beet names BeetSeed, but BeetSeed names Carrot, whose seed is CarrotSeed. The error
             // is therefore reported on BeetSeed, while the Carrot pair is sound.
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
             // A colour for Common alone, while Carrot's seed is Rare; the label for Rare is still
             // there, so just the colour is at fault.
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
        // Values out of range: each gave seeds away, paid for buying, or made a price of -2147483648.
        {"a negative seed price", KindPriced("[0.5, 1.5]", {.seedCost = "-1"}),
         "Data/SeedData/CarrotSeed.json: SeedCost: expected a price of 0 or more"},
        {"a seed sold back for 3e38 times its price", KindPriced("[0.5, 1.5]", {.sellShare = "3e38"}),
         "Data/SeedData/CarrotSeed.json: SeedSellCostMultiplier: expected a share of the seed's price, 0 to 1"},
        {"a seed sold back for more than it costs", KindPriced("[0.5, 1.5]", {.sellShare = "1.5"}),
         "SeedSellCostMultiplier: expected a share"},
        {"a negative share", KindPriced("[0.5, 1.5]", {.sellShare = "-0.5"}), "SeedSellCostMultiplier: expected"},
        {"a negative price per kilogram", KindPriced("[0.5, 1.5]", {.perKilo = "-3"}),
         "Data/PlantsData/Carrot.json: PlantCostPerKilo: expected a price of 0 or more"},
        {"weights of 1e30", KindPriced("[1e30, 1e30]", {}),
         "Data/PlantsData/Carrot.json: PlantWeightRandomRange: expected the heaviest plant's price (y times "
         "PlantCostPerKilo) below 2147483648"},
        {"a price just past a whole number", KindPriced("[1, 2]", {.perKilo = "1073741824"}),
         "expected the heaviest plant's price"},
        {"a negative weight", KindPriced("[-1, 1]", {}), "PlantWeightRandomRange: expected weights of 0 kg or more"},
    };
    for (const Case& k : cases) {
        // A new folder for each case, so that files and errors of the case before do not mix in.
        ContentFolder c;
        k.write(c);
        EXPECT_FALSE(c.Load()) << k.what;
        // Failing is not enough: the message must match too, or a case could pass because of some
        // other mistake in its files.
        EXPECT_NE(c.ErrorText().find(k.expected), std::string::npos) << k.what << ":\n" << c.ErrorText();
    }
}
