/*
 * Tests the conversion of save records between structs, the binary stream and JSON. Golden binary
 * files with JSON twins pin the layout, while hand-built and altered streams and faulty JSON texts
 * check that input is refused with the right reason. The helpers work on plain byte vectors:
 * Encoded produces a stream, Replace swaps one pattern in a fixture, and OneClassStream assembles
 * a stream from its parts. Refusals are matched against part of the error text, so input refused
 * on other grounds fails the test too.
 */
#include "engine/platform/Files.h"
#include "engine/serialization/NrbfRecordReader.h"
#include "game/frame/SaveRecordCodec.h"
#include "game/frame/SaveRecordJson.h"
#include "tests/engine/serialization/NrbfStreamBytes.h"
#include "tests/engine/serialization/NrbfTestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace game {
namespace {

using engine::test::NrbfFixture;
using engine::test::NrbfFixturePath;
using engine::test::NrbfStreamBytes;
using Bytes = std::vector<std::uint8_t>;

// The fixtures carry this module name, so the writer must be given it to match them byte for byte;
// without the argument Encoded uses kSaveModuleName.
constexpr std::string_view kGoldenModule = "GardenRef, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

const char* const kFixtures[] = {"skins_partial.b", "skins_shared_ref.b", "inventory_items.b",
                                 "garden_three_rows.b"};

std::string FixtureText(const std::string& name) {
    // An unreadable file gives empty text, which FromJson then refuses with a parse error.
    return engine::Files::ReadText(NrbfFixturePath(name)).value_or("");
}

// EXPECT_TRUE is used because a GoogleTest ASSERT cannot stand in a function that returns a value.
// A failed encoding is reported and gives empty bytes, which Decode refuses as an empty file.
template <class Record> Bytes Encoded(const Record& record, std::string_view module = kSaveModuleName) {
    std::string error;
    auto bytes = SaveRecordCodec::Encode(record, error, module);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(Bytes{});
}

// Replaces the one occurrence of from; a pattern that is missing or ambiguous fails the test.
void Replace(Bytes& bytes, const Bytes& from, const Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end()) << "pattern not in the fixture";
    // Searching from at + 1 also finds a second match that overlaps the first.
    ASSERT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end())
        << "pattern not unique";
    // erase returns the place of the gap, which insert needs because the old iterator is no longer
    // valid. The two patterns may differ in length.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
}

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SaveRecordCodec, WritesTheGoldenFilesByteForByte) {
    for (const char* stem : {"skins_partial", "inventory_items", "garden_three_rows"}) {
        std::string error;
        auto record = SaveRecordJson::FromJson(FixtureText(std::string(stem) + ".json"), error);
        ASSERT_TRUE(record) << stem << ": " << error;
        // Encode gives an optional, so a failed encoding is unequal to the fixture and fails here.
        EXPECT_EQ(SaveRecordCodec::Encode(*record, error, kGoldenModule),
                  NrbfFixture(std::string(stem) + ".b"))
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
        // The parsed comparison tells a wrong value from a mere difference in layout, which the
        // next check catches.
        EXPECT_EQ(nlohmann::json::parse(dumped), nlohmann::json::parse(expected)) << stem;
        EXPECT_EQ(dumped, expected) << stem; // the same layout, too
    }
}

TEST(SaveRecordCodec, ReadsFilesOfAnyModuleAndWritesItsOwn) {
    PlayerSkinSaveData skins{{"Default", std::nullopt}, "Default"};
    auto bytes = Encoded(skins);
    std::string module(kSaveModuleName);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), module.begin(), module.end()), bytes.end());
    std::string error;
    auto own = SaveRecordCodec::Decode(bytes, error);
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(std::get<PlayerSkinSaveData>(*own), skins);
    auto golden = SaveRecordCodec::Decode(Encoded(skins, kGoldenModule), error);
    ASSERT_TRUE(golden) << error;
    EXPECT_EQ(std::get<PlayerSkinSaveData>(*golden), skins);
}

TEST(SaveRecordCodec, KeepsMissingRowsAndEmptyArrays) {
    GardenSaveData garden;
    garden.gardenRowIndex = {0, 1};
    // A null row and a row whose arrays are empty are different values and must not turn into each
    // other.
    garden.gardenPlantsData.emplace_back(std::nullopt);
    garden.gardenPlantsData.emplace_back(GardenPlantsData{});
    std::string error;
    auto read = SaveRecordCodec::Decode(Encoded(garden), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(std::get<GardenSaveData>(*read), garden);
}

// A one-object stream made by hand: root 1 of the class, library 2, then what follows the root.
struct MemberBytes {
    std::string name;
    // Selects the kind of the member; typeInfo holds the further bytes that kind calls for and
    // stays empty when there are none.
    int binaryType;
    Bytes typeInfo;
    Bytes value;
};
Bytes OneClassStream(std::string_view className, const std::vector<MemberBytes>& members,
                     const Bytes& after) {
    NrbfStreamBytes s;
    // The member count comes from the list, so leaving a member out still gives a stream that is
    // consistent in itself.
    s.Start().U8(5).I32(1).Str(className).I32(static_cast<std::int32_t>(members.size()));
    // The format groups the parts: all names, all type codes, all extra type bytes, the library id
    // and then all values. One loop per group keeps that order.
    for (const auto& m : members)
        s.Str(m.name);
    for (const auto& m : members)
        s.U8(m.binaryType);
    for (const auto& m : members)
        s.bytes.insert(s.bytes.end(), m.typeInfo.begin(), m.typeInfo.end());
    s.I32(2);
    for (const auto& m : members)
        s.bytes.insert(s.bytes.end(), m.value.begin(), m.value.end());
    s.bytes.insert(s.bytes.end(), after.begin(), after.end());
    return s.U8(11).bytes;
}

// Streams that are well formed but not one of the record classes as declared.
TEST(SaveRecordCodec, RefusesStreamsOfUnknownClassesOrLayouts) {
    // The value is a reference to object 3, and the array below carries that id. It comes after
    // the root, so the reader has to resolve a reference to something it has not met yet.
    const MemberBytes names{"SkinsDataNames", 6, {}, NrbfStreamBytes().U8(9).I32(3).bytes};
    const MemberBytes last{"LastSkinDataName", 1, {}, NrbfStreamBytes().U8(6).I32(4).Str("Default").bytes};
    const Bytes array = NrbfStreamBytes().U8(17).I32(3).I32(1).U8(6).I32(5).Str("Default").bytes;
    // Differs in the case of the first letter alone: member names must match exactly.
    auto renamed = last;
    renamed.name = "lastSkinDataName";
    const MemberBytes number{"LastSkinDataName", 0, {8}, NrbfStreamBytes().I32(3).bytes};
    const MemberBytes extra{"extra", 0, {1}, {1}};
    struct Case {
        const char* what;
        Bytes stream;
        // Null marks the stream that must be accepted. That first row shows the hand-made frame to
        // be valid, so the other rows are refused for what they change.
        const char* reason;
    } cases[] = {
        {"the records as written", OneClassStream("PlayerSkinSaveData", {names, last}, array), nullptr},
        {"another class name", OneClassStream("PlayerSkinSaveDatb", {names, last}, array),
         "unknown record class PlayerSkinSaveDatb"},
        {"a renamed member", OneClassStream("PlayerSkinSaveData", {names, renamed}, array),
         "no member LastSkinDataName"},
        {"a member of another type", OneClassStream("PlayerSkinSaveData", {names, number}, array),
         "member LastSkinDataName has another type"},
        {"a missing member", OneClassStream("PlayerSkinSaveData", {names}, array),
         "no member LastSkinDataName"},
        {"no members at all", OneClassStream("PlayerSkinSaveData", {}, array), "no member SkinsDataNames"},
        {"an extra member", OneClassStream("PlayerSkinSaveData", {names, last, extra}, array),
         "unknown member extra"},
        {"rows of another class",
         OneClassStream("GardenSaveData",
                        {{"gardenRowIndex", 7, {8}, {10}},
                         {"gardenPlantsData", 4, NrbfStreamBytes().Str("GardenRow[]").I32(2).bytes, {10}}},
                        {}),
         "gardenPlantsData holds GardenRow"},
    };
    for (auto& c : cases) {
        std::string error;
        auto record = SaveRecordCodec::Decode(c.stream, error);
        EXPECT_EQ(record.has_value(), c.reason == nullptr) << c.what << ": " << error;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST(SaveRecordCodec, ResolvesAStringWrittenOnceAndReferencedAgain) {
    std::string error;
    auto record = SaveRecordCodec::Decode(NrbfFixture("skins_shared_ref.b"), error);
    ASSERT_TRUE(record) << error;
    const auto& skins = std::get<PlayerSkinSaveData>(*record);
    // "Farmer" is both an element and the last name. One of the two is a reference in the file,
    // and the reader must give both as full text.
    EXPECT_EQ(skins.SkinsDataNames,
              (std::vector<std::optional<std::string>>{"Default", "Farmer", std::nullopt}));
    EXPECT_EQ(skins.LastSkinDataName, "Farmer");
}

TEST(SaveRecordCodec, RejectsEveryTruncatedPrefixAndTrailingData) {
    for (const char* name : kFixtures) {
        Bytes whole = NrbfFixture(name);
        // An empty fixture would skip the loop below and pass without testing any cut.
        ASSERT_FALSE(whole.empty()) << name;
        // From no bytes at all up to one short of the whole, so cuts fall inside records as well
        // as between them.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::string error;
            EXPECT_FALSE(SaveRecordCodec::Decode(std::span(whole.data(), length), error))
                << name << " cut at " << length;
            EXPECT_FALSE(error.empty());
        }
        std::string error;
        // The added byte is an end record itself; even a second one counts as data after the end.
        EXPECT_FALSE(SaveRecordCodec::Decode(Join(whole, {0x0b}), error)) << name;
        EXPECT_NE(error.find("data after the end record"), std::string::npos) << error;
    }
}

struct Mutation {
    const char* what;
    const char* fixture;
    std::function<void(Bytes&)> apply;
    const char* reason; // part of the error the reader must give
};

TEST(SaveRecordCodec, RejectsDamagedAndHostileStreams) {
    // Four-byte numbers are little-endian: {0x11, 3, 0, 0, 0, 5, 0, 0, 0} is a string array with
    // object id 3 and length 5. The length of a string stands in a prefix before its characters.
    const Mutation mutations[] = {
        {"huge string array length", "skins_partial.b",
         [](Bytes& b) {
             // The length becomes 2147483647, the largest signed 32-bit number. It is refused as a
             // length, not because the elements run out.
             Replace(b, {0x11, 3, 0, 0, 0, 5, 0, 0, 0}, {0x11, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f});
         },
         "bad array length"},
        {"negative array length", "skins_partial.b",
         [](Bytes& b) {
             // The bytes fe ff ff ff are -2 as a signed 32-bit number.
             Replace(b, {0x11, 3, 0, 0, 0, 5, 0, 0, 0}, {0x11, 3, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff});
         },
         "bad array length"},
        {"primitive array longer than the stream", "inventory_items.b",
         [](Bytes& b) {
             // The length becomes 65536, which is allowed as such; the number of bytes left in the
             // file is what rules it out.
             Replace(b, {0x0f, 4, 0, 0, 0, 3, 0, 0, 0}, {0x0f, 4, 0, 0, 0, 0, 0, 1, 0});
         },
         "runs past the end"},
        {"huge string length", "skins_partial.b",
         [](Bytes& b) {
             // The prefix gives seven bits per byte, lowest first, with the top bit meaning that
             // more follow. These five bytes make 2147483647.
             Replace(b, {0x06, 5, 0, 0, 0, 7}, {0x06, 5, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x07});
         },
         "runs past the end"},
        {"over-long length prefix", "skins_partial.b",
         [](Bytes& b) {
             // Still the value 7, but spread over six bytes; a 32-bit length takes at most five.
             Replace(b, {0x06, 5, 0, 0, 0, 7}, {0x06, 5, 0, 0, 0, 0x87, 0x80, 0x80, 0x80, 0x80, 0});
         },
         "over-long"},
        {"string that is not UTF-8", "skins_partial.b",
         [](Bytes& b) { Replace(b, Join({0x07}, Text("Default")), Join({0x07}, Text("Defau\xff\xfe"))); },
         "not UTF-8"},
        {"null run past the end", "skins_partial.b",
         [](Bytes& b) {
             // The array of five holds two names and a run of three nulls. A run of four would
             // need 2 + 4 = 6 places.
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 4, 0x0b});
         },
         "null run past the end"},
        {"null run of zero", "skins_partial.b",
         [](Bytes& b) {
             // The run of three still follows and fills the array exactly, so the empty run is the
             // one thing wrong.
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 0, 0x0d, 3, 0x0b});
         },
         "null run of 0"},
        {"long null run of zero", "skins_partial.b",
         [](Bytes& b) {
             // The same with record 0x0e, whose count has four bytes instead of one.
             Replace(b, {0x0d, 3, 0x0b}, {0x0e, 0, 0, 0, 0, 0x0d, 3, 0x0b});
         },
         "null run of 0"},
        {"array member referring to a string", "skins_partial.b",
         [](Bytes& b) {
             // Object 4 exists but is a string, so the reference resolves and the kind of its
             // target has to be checked.
             Replace(b, {0x09, 3, 0, 0, 0, 0x06}, {0x09, 4, 0, 0, 0, 0x06});
         },
         "not a string array"},
        {"string array referring to itself", "skins_partial.b",
         [](Bytes& b) {
             // "Farmer" gives way to a reference to object 3, the array that contains it. The
             // target is refused for its kind, so the circle is not followed.
             Replace(b, Join({0x06, 6, 0, 0, 0, 6}, Text("Farmer")), {0x09, 3, 0, 0, 0});
         },
         "not a string"},
        {"dangling reference", "skins_partial.b",
         [](Bytes& b) {
             // 0x63 is 99, an id that no object in the file has.
             Replace(b, {0x09, 3, 0, 0, 0}, {0x09, 0x63, 0, 0, 0});
         },
         "missing object 99"},
        {"duplicate object id", "skins_partial.b",
         [](Bytes& b) {
             // The second name takes the id of the first, which would make references to 5
             // ambiguous.
             Replace(b, {0x06, 6, 0, 0, 0}, {0x06, 5, 0, 0, 0});
         },
         "duplicate object id 5"},
        {"object id zero", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0x06, 6, 0, 0, 0}, {0x06, 0, 0, 0, 0});
         },
         "bad object id 0"},
        {"unknown record type in an array", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0x0d, 3, 0x0b}, {0x13, 3, 0x0b});
         },
         "unexpected record type 0x13"},
        {"unknown record type between records", "skins_partial.b",
         [](Bytes& b) {
             // The array is complete here, so the stray byte stands where a new record or the end
             // is expected.
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 3, 0x19, 0x0b});
         },
         "unexpected record type 0x19"},
        {"record the reader does not take", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 3, 0x10, 9, 0, 0, 0, 0, 0, 0, 0, 0x0b});
         },
         "unexpected record type 0x10"},
        {"another stream version", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0xff, 0xff, 0xff, 0xff, 1}, {0xff, 0xff, 0xff, 0xff, 2});
         },
         "unsupported stream version"},
        {"unknown library", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0x06, 0x01, 2, 0, 0, 0, 0x09}, {0x06, 0x01, 7, 0, 0, 0, 0x09});
         },
         "unknown library id 7"},
        {"unknown class metadata", "garden_three_rows.b",
         [](Bytes& b) {
             // Object 6 takes its class layout from object 5, the first row. Id 9 has no layout to
             // offer.
             Replace(b, {0x01, 6, 0, 0, 0, 5, 0, 0, 0}, {0x01, 6, 0, 0, 0, 9, 0, 0, 0});
         },
         "unknown class metadata id 9"},
        {"array of another element type than declared", "inventory_items.b",
         [](Bytes& b) {
             // The declaration of the first array changes while the array itself stays as it was,
             // so the two disagree.
             Replace(b, {0x0b, 0x08, 0x08, 2, 0, 0, 0}, {0x08, 0x08, 0x08, 2, 0, 0, 0});
         },
         "wrong element type"},
        {"unsupported primitive type", "inventory_items.b",
         [](Bytes& b) {
             Replace(b, {0x0b, 0x08, 0x08, 2, 0, 0, 0}, {0x03, 0x08, 0x08, 2, 0, 0, 0});
         },
         "unsupported primitive type 3"},
        {"row of another class", "garden_three_rows.b",
         [](Bytes& b) {
             // The new name also has 16 characters, so the length prefix 0x10 still fits and the
             // class name is the one difference.
             Replace(b, {0x05, 5, 0, 0, 0, 0x10, 'G'}, {0x05, 5, 0, 0, 0, 0x10, 'H'});
         },
         "is a HardenPlantsData, not a GardenPlantsData"},
        {"row referring to its own array", "garden_three_rows.b",
         [](Bytes& b) {
             Replace(b, {0x09, 5, 0, 0, 0, 0x09, 6}, {0x09, 4, 0, 0, 0, 0x09, 6});
         },
         "not a class record"},
        {"row referring to the root", "garden_three_rows.b",
         [](Bytes& b) {
             // Object 1 is a class record, unlike the array in the case above, so the class name
             // has to be compared too.
             Replace(b, {0x09, 5, 0, 0, 0, 0x09, 6}, {0x09, 1, 0, 0, 0, 0x09, 6});
         },
         "is a GardenSaveData, not a GardenPlantsData"},
        {"multi-dimensional array", "garden_three_rows.b",
         [](Bytes& b) {
             // The array kind changes to 2 while the rank stays 1, so the kind must be checked for
             // itself.
             Replace(b, {0x07, 4, 0, 0, 0, 0, 1, 0, 0, 0}, {0x07, 4, 0, 0, 0, 2, 1, 0, 0, 0});
         },
         "single-dimension"},
        {"not a stream", "skins_partial.b", [](Bytes& b) { b[0] = 0x05; }, "not a serialization stream"},
        {"empty", "skins_partial.b", [](Bytes& b) { b.clear(); }, "empty file"},
    };
    for (const auto& m : mutations) {
        Bytes bytes = NrbfFixture(m.fixture);
        m.apply(bytes);
        std::string error;
        EXPECT_FALSE(SaveRecordCodec::Decode(bytes, error)) << m.what;
        EXPECT_NE(error.find(m.reason), std::string::npos) << m.what << ": " << error;
    }
}

TEST(SaveRecordJson, FloatsReadBackToTheSameBits) {
    // Values whose bits a text form can easily lose: both zeros, the smallest positive and the
    // largest finite float, NaN and the infinities. 16777217.0f is 2^24 + 1, which a float cannot
    // hold, so the value tested is 16777216.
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
    // JSON has no number for infinity, so it goes out as a quoted text.
    EXPECT_NE(json.find("\"-Infinity\""), std::string::npos) << json;
    std::string error;
    auto read = SaveRecordJson::FromJson(json, error);
    ASSERT_TRUE(read) << error;
    const auto& weights = std::get<PlayerItemsInventoryData>(*read).plantItemsWeight;
    ASSERT_EQ(weights.size(), std::size(values));
    // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0.
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(weights[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
}

TEST(SaveRecordJson, RefusesJsonThatIsNotARecord) {
    // Both fragments stop short: skins lacks LastSkinDataName and its braces, inventory lacks the
    // value of plantItemsCost and the closing brace, and the cases supply the rest.
    const std::string skins = R"("type": "PlayerSkinSaveData", "SkinsDataNames": ["a", null])";
    const std::string inventory = R"({"type": "PlayerItemsInventoryData", "plantItemsNames": [],
        "plantItemsWeight": [], "seedItemsNames": [], "seedItemsAmount": [], "plantItemsCost": )";
    // Several numbers sit just past a limit: 2147483648 is one above the largest 32-bit integer,
    // and -100000.01 is barely outside the world. 1e39 is beyond a float but not a double. 1e36
    // fits a float, so the range check on places has to catch it.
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
        // A plant's place outside the world, as a row of a garden and as a row alone.
        {R"({"type": "GardenSaveData", "gardenRowIndex": [0, 1], "gardenPlantsData": [null, {"PlantNames": ["a", "b"],
            "PlantXPosition": [1, 1e36], "PlantYPosition": [0, 0], "PlantZPosition": [0, 0], "PlantGrowProgress": [0, 0]}]})",
         "gardenPlantsData[1].PlantXPosition[1] is 1e+36, outside the world (each coordinate within 100000"},
        {R"({"type": "GardenPlantsData", "PlantNames": [null], "PlantXPosition": [0], "PlantYPosition": ["NaN"],
            "PlantZPosition": [0], "PlantGrowProgress": [0]})",
         "PlantYPosition[0] is NaN, outside the world"},
        {R"({"type": "GardenPlantsData", "PlantNames": [null], "PlantXPosition": [0], "PlantYPosition": [0],
            "PlantZPosition": [-100000.01], "PlantGrowProgress": [0]})",
         "PlantZPosition[0] is -100000.01, outside"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveRecordJson::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// Streams laid out as the writer lays them out are read in one pass; that reading must give what the
// reading through the index gives.
TEST(SaveRecordCodec, ReadsInStreamOrderWhatItReadsThroughTheIndex) {
    GardenSaveData garden;
    garden.gardenRowIndex = {0, 1, 2};
    GardenPlantsData row;
    row.SetMassiveLength(300);
    row.PlantNames[0] = "Carrot";
    // The 298 unset names between the two are more than a one-byte null run can count, so the
    // four-byte form comes into play. The umlaut takes two bytes in UTF-8, so this name of six
    // letters has a length prefix of 7.
    row.PlantNames[299] = "Kürbis";
    garden.gardenPlantsData = {row, std::nullopt, GardenPlantsData{}, row};
    std::vector<Bytes> streams = {Encoded(garden), Encoded(PlayerItemsInventoryData{}),
                                  Encoded(PlayerSkinSaveData{{std::nullopt, "Default"}, std::nullopt})};
    for (const char* name : kFixtures)
        streams.push_back(NrbfFixture(name));
    for (const auto& bytes : streams) {
        std::string error, indexedError;
        auto record = SaveRecordCodec::Decode(bytes, error);
        auto indexed =
            engine::NrbfRecordReader::ReadByIndex<PlayerItemsInventoryData, GardenSaveData, GardenPlantsData,
                                                  PlayerSkinSaveData>(bytes, indexedError);
        ASSERT_TRUE(record) << error;
        ASSERT_TRUE(indexed) << indexedError;
        EXPECT_EQ(*record, *indexed);
    }
}

// Deep input would overflow the stack when the parsed tree is copied or freed; it is refused before.
TEST(SaveRecordJson, RefusesDeeplyNestedJsonBeforeParsing) {
    // The brackets are balanced, so depth is what the text is refused for and not a syntax error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The nesting sits in a row alone, in a row inside a garden and in an unknown field; the last
    // must be refused for its depth and not for the field's name.
    const std::string texts[] = {
        R"({"type": "GardenPlantsData", "PlantNames": )" + deep +
            R"(, "PlantXPosition": [], "PlantYPosition": [], "PlantZPosition": [], "PlantGrowProgress": []})",
        R"({"type": "GardenSaveData", "gardenRowIndex": [], "gardenPlantsData": [{"PlantNames": )" + deep +
            "}]}",
        R"({"type": "PlayerSkinSaveData", "SkinsDataNames": [], "LastSkinDataName": null, "x": )" + deep +
            "}",
    };
    for (const auto& text : texts) {
        std::string error;
        EXPECT_FALSE(SaveRecordJson::FromJson(text, error));
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
}

// What garden-save reads is written only when its own reader would take the file back.
TEST(SaveRecordJson, ARecordPastTheStreamLimitsIsReadButNotWritten) {
    std::string json = R"({"type": "PlayerSkinSaveData", "LastSkinDataName": null, "SkinsDataNames": [)";
    // The loop includes 1 << 20 itself, which gives 1048576 + 1 = 1048577 nulls, the length that
    // the writer names in its error.
    for (int i = 0; i <= (1 << 20); ++i)
        json += i ? ",null" : "null";
    json += "]}";
    std::string error;
    auto record = SaveRecordJson::FromJson(json, error);
    ASSERT_TRUE(record) << error;
    EXPECT_FALSE(SaveRecordCodec::Encode(*record, error));
    EXPECT_EQ(error, "bad array length 1048577");
}

} // namespace
} // namespace game
