#include "engine/platform/Files.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/frame/SaveRecordCodec.h"
#include "game/frame/SaveRecordJson.h"
#include "tests/engine/serialization/NrbfTestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace game {
namespace {

using engine::test::NrbfFixture;
using engine::test::NrbfFixturePath;

constexpr std::string_view kGoldenModule = "GardenRef, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string FixtureText(const std::string& name) {
    return engine::Files::ReadText(NrbfFixturePath(name)).value_or("");
}

TEST(SaveRecordCodec, WritesTheGoldenFilesByteForByte) {
    for (const char* stem : {"skins_partial", "inventory_items", "garden_three_rows"}) {
        std::string error;
        auto record = SaveRecordJson::FromJson(FixtureText(std::string(stem) + ".json"), error);
        ASSERT_TRUE(record) << stem << ": " << error;
        EXPECT_EQ(SaveRecordCodec::Encode(*record, kGoldenModule), NrbfFixture(std::string(stem) + ".b"))
            << stem;
    }
}

TEST(SaveRecordCodec, ReadsEveryGoldenFileBackToItsJson) {
    for (const char* stem : {"skins_partial", "skins_shared_ref", "inventory_items", "garden_three_rows"}) {
        std::string error;
        auto record = SaveRecordCodec::Decode(NrbfFixture(std::string(stem) + ".b"), error);
        ASSERT_TRUE(record) << stem << ": " << error;
        std::string expected = FixtureText(std::string(stem) + ".json");
        std::string dumped = SaveRecordJson::ToJson(*record);
        EXPECT_EQ(nlohmann::json::parse(dumped), nlohmann::json::parse(expected)) << stem;
        EXPECT_EQ(dumped, expected) << stem; // the same layout, too
    }
}

TEST(SaveRecordCodec, ReadsFilesOfAnyModuleAndWritesItsOwn) {
    PlayerSkinSaveData skins{{"Default", std::nullopt}, "Default"};
    auto bytes = SaveRecordCodec::Encode(skins);
    std::string module(kSaveModuleName);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), module.begin(), module.end()), bytes.end());
    std::string error;
    auto own = SaveRecordCodec::Decode(bytes, error);
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(std::get<PlayerSkinSaveData>(*own), skins);
    auto golden = SaveRecordCodec::Decode(SaveRecordCodec::Encode(skins, kGoldenModule), error);
    ASSERT_TRUE(golden) << error;
    EXPECT_EQ(std::get<PlayerSkinSaveData>(*golden), skins);
}

TEST(SaveRecordCodec, KeepsMissingRowsAndEmptyArrays) {
    GardenSaveData garden;
    garden.gardenRowIndex = {0, 1};
    garden.gardenPlantsData.emplace_back(std::nullopt);
    garden.gardenPlantsData.emplace_back(GardenPlantsData{});
    std::string error;
    auto read = SaveRecordCodec::Decode(SaveRecordCodec::Encode(garden), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::get<GardenSaveData>(*read), garden);
}

// Streams that are well formed but not one of the record classes as declared.
TEST(SaveRecordCodec, RefusesStreamsOfUnknownClassesOrLayouts) {
    using engine::NrbfObject;
    auto skins = [](std::function<void(NrbfObject&)> change) {
        NrbfObject o("PlayerSkinSaveData");
        o.Add("SkinsDataNames", std::vector<engine::NrbfText>{"Default"});
        o.Add("LastSkinDataName", engine::NrbfText("Default"));
        change(o);
        return o;
    };
    struct Case {
        const char* what;
        NrbfObject root;
        const char* reason;
    };
    Case cases[] = {
        {"another class name", skins([](NrbfObject& o) { o.className = "PlayerSkinSaveDatb"; }),
         "unknown record class PlayerSkinSaveDatb"},
        {"a renamed member", skins([](NrbfObject& o) { o.members[1].name = "lastSkinDataName"; }),
         "no member LastSkinDataName"},
        {"a member of another type", skins([](NrbfObject& o) { o.members[1].value = std::int32_t{3}; }),
         "member LastSkinDataName has another type"},
        {"a missing member", skins([](NrbfObject& o) { o.members.pop_back(); }),
         "no member LastSkinDataName"},
        {"no members at all", skins([](NrbfObject& o) { o.members.clear(); }), "no member SkinsDataNames"},
        {"an extra member", skins([](NrbfObject& o) { o.Add("extra", true); }), "unknown member extra"},
        {"rows of another class",
         [] {
             NrbfObject o("GardenSaveData");
             o.Add("gardenRowIndex", std::vector<std::int32_t>{});
             o.Add("gardenPlantsData", engine::NrbfObjectArray{"GardenRow", {}});
             return o;
         }(),
         "gardenPlantsData holds GardenRow"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveRecordCodec::Decode(engine::NrbfWriter::Write(c.root, kGoldenModule), error))
            << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SaveRecordCodec, RejectsEveryTruncatedPrefixOfAGoldenFile) {
    for (const char* name :
         {"skins_partial.b", "skins_shared_ref.b", "inventory_items.b", "garden_three_rows.b"}) {
        auto whole = NrbfFixture(name);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::string error;
            EXPECT_FALSE(SaveRecordCodec::Decode(std::span(whole.data(), length), error))
                << name << " " << length;
        }
    }
}

TEST(SaveRecordJson, FloatsReadBackToTheSameBits) {
    const float values[] = {0.1f,
                            -0.0f,
                            0.0f,
                            1e20f,
                            3.4028235e38f,
                            1.4e-45f,
                            16777217.0f,
                            123456792.0f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    PlayerItemsInventoryData inventory;
    inventory.plantItemsWeight.assign(std::begin(values), std::end(values));
    std::string json = SaveRecordJson::ToJson(inventory);
    EXPECT_NE(json.find("0.1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"-Infinity\""), std::string::npos) << json;
    std::string error;
    auto read = SaveRecordJson::FromJson(json, error);
    ASSERT_TRUE(read) << error;
    const auto& weights = std::get<PlayerItemsInventoryData>(*read).plantItemsWeight;
    ASSERT_EQ(weights.size(), std::size(values));
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(weights[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
}

TEST(SaveRecordJson, RefusesJsonThatIsNotARecord) {
    const std::string skins = R"("type": "PlayerSkinSaveData", "SkinsDataNames": ["a", null])";
    const std::string inventory = R"({"type": "PlayerItemsInventoryData", "plantItemsNames": [],
        "plantItemsWeight": [], "seedItemsNames": [], "seedItemsAmount": [], "plantItemsCost": )";
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "parse error"},
        {"{" + skins + ", \"LastSkinDataName\": \"a\"", "parse error"},
        {"[1, 2]", "\"type\""},
        {R"({"type": "SaveGame"})", "unknown record type SaveGame"},
        {"{" + skins + "}", "missing field LastSkinDataName"},
        {"{" + skins + R"(, "LastSkinDataName": null, "Extra": 1})", "unknown field Extra"},
        {"{" + skins + R"(, "LastSkinDataName": 5})", "LastSkinDataName is not a text or null"},
        {inventory + "[2147483648]}", "plantItemsCost[0] is not a 32-bit integer"},
        {inventory + "[1.5]}", "plantItemsCost[0] is not a 32-bit integer"},
        {inventory + "{}}", "plantItemsCost is not an array"},
        {R"({"type": "PlayerItemsInventoryData", "plantItemsNames": [], "plantItemsWeight": [1e39],
            "plantItemsCost": [], "seedItemsNames": [], "seedItemsAmount": []})",
         "number overflow"},
        {R"({"type": "GardenSaveData", "gardenRowIndex": [0], "gardenPlantsData": [3]})",
         "gardenPlantsData[0] is not an object or null"},
        {R"({"type": "GardenSaveData", "gardenRowIndex": [0], "gardenPlantsData": [{"PlantNames": []}]})",
         "missing field gardenPlantsData[0].PlantXPosition"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveRecordJson::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace
} // namespace game
