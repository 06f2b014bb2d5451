/*
 * Checks that a reader of binary object streams accepts valid data and refuses damaged data with a
 * fitting message. Valid input comes from fixture files; bad input is made by swapping one known
 * byte pattern in a fixture, or by writing a small stream record by record. The remaining tests
 * cover the limits on expanded size, array length and nesting, where both sides of a limit are
 * tried if it is a named constant. The reader reports failure through an empty result and an error
 * text.
 */
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/NrbfStreamBytes.h"
#include "tests/engine/serialization/NrbfTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace engine {
namespace {

using test::NrbfFixture;
using test::NrbfStreamBytes;
using Bytes = std::vector<std::uint8_t>;

const char* const kFixtures[] = {"skins_partial.b", "skins_shared_ref.b", "inventory_items.b",
                                 "garden_three_rows.b"};

// Replaces the one occurrence of from; a pattern that is missing or ambiguous fails the test.
void Replace(Bytes& bytes, const Bytes& from, const Bytes& to) {
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end()) << "pattern not in the fixture";
    // Searching from the next byte also finds a second match that overlaps the first. A failed
    // assertion here only leaves this helper, with the bytes unchanged, and the calling test goes
    // on.
    ASSERT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end())
        << "pattern not unique";
    // Erasing makes the old position invalid, so the insert uses the one returned. Doing both
    // steps lets the replacement differ in length from the pattern.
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

TEST(NrbfReader, ReadsEveryFixture) {
    for (const char* name : kFixtures) {
        std::string error;
        auto root = NrbfReader::Read(NrbfFixture(name), error);
        EXPECT_TRUE(root) << name << ": " << error;
    }
}

// The stream holds "Farmer" once and refers to it a second time by object id; both places must
// come out with the text. A null string is read as an empty optional, distinct from an empty text.
TEST(NrbfReader, ResolvesAStringWrittenOnceAndReferencedAgain) {
    auto root = NrbfReader::Read(NrbfFixture("skins_shared_ref.b"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->className, "PlayerSkinSaveData");
    const auto* names = std::get_if<std::vector<NrbfText>>(root->Find("SkinsDataNames"));
    // std::get_if gives null for a null pointer as well as for another type, so this one check
    // covers both.
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<NrbfText>{"Default", "Farmer", std::nullopt}));
    const auto* last = std::get_if<NrbfText>(root->Find("LastSkinDataName"));
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, NrbfText("Farmer"));
}

TEST(NrbfReader, RejectsEveryTruncatedPrefixAndTrailingData) {
    for (const char* name : kFixtures) {
        Bytes whole = NrbfFixture(name);
        // An empty fixture would let the loop below pass without testing anything.
        ASSERT_FALSE(whole.empty()) << name;
        // Cuts at each length from 0 up to one byte short, so each record is broken off at each of
        // its bytes.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            std::string error;
            EXPECT_FALSE(NrbfReader::Read(std::span(whole.data(), length), error))
                << name << " cut at " << length;
            EXPECT_FALSE(error.empty());
        }
        // One extra byte is enough to be refused, even with the value that closes the hand-built
        // streams below.
        Bytes longer = Join(whole, {0x0b});
        EXPECT_FALSE(NrbfReader::Read(longer)) << name;
    }
}

struct Mutation {
    const char* what;
    const char* fixture;
    std::function<void(Bytes&)> apply;
    const char* reason; // part of the error the reader must give
};

TEST(NrbfReader, RejectsDamagedAndHostileStreams) {
    const Mutation mutations[] = {
        {"huge string array length", "skins_partial.b",
         [](Bytes& b) {
             // The length is stored with its low byte first, so 5 becomes 2147483647. It has to be
             // refused before memory is set aside for it.
             Replace(b, {0x11, 3, 0, 0, 0, 5, 0, 0, 0}, {0x11, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f});
         },
         "bad array length"},
        {"negative array length", "skins_partial.b",
         [](Bytes& b) {
             // The same four bytes read as a signed number give -2.
             Replace(b, {0x11, 3, 0, 0, 0, 5, 0, 0, 0}, {0x11, 3, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff});
         },
         "bad array length"},
        {"primitive array longer than the stream", "inventory_items.b",
         [](Bytes& b) {
             // 65536 elements is not refused as a length in itself; the error must come from
             // comparing it with the bytes left.
             Replace(b, {0x0f, 4, 0, 0, 0, 3, 0, 0, 0}, {0x0f, 4, 0, 0, 0, 0, 0, 1, 0});
         },
         "runs past the end"},
        {"huge string length", "skins_partial.b",
         [](Bytes& b) {
             // A string's length is stored seven bits to a byte, with the top bit set while more
             // follow. These five bytes give 2147483647.
             Replace(b, {0x06, 5, 0, 0, 0, 7}, {0x06, 5, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x07});
         },
         "runs past the end"},
        {"over-long length prefix", "skins_partial.b",
         [](Bytes& b) {
             // Still encodes 7, but spread over six bytes, so it is the form of the prefix that is
             // refused and not its value.
             Replace(b, {0x06, 5, 0, 0, 0, 7}, {0x06, 5, 0, 0, 0, 0x87, 0x80, 0x80, 0x80, 0x80, 0});
         },
         "over-long"},
        {"string that is not UTF-8", "skins_partial.b",
         [](Bytes& b) { Replace(b, Join({0x07}, Text("Default")), Join({0x07}, Text("Defau\xff\xfe"))); },
         "not UTF-8"},
        {"null run past the end", "skins_partial.b",
         [](Bytes& b) {
             // The array has 5 slots, and two strings fill the first ones. A run of 3 nulls
             // completes it; a run of 4 would need 6 slots.
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 4, 0x0b});
         },
         "null run past the end"},
        {"null run of zero", "skins_partial.b",
         [](Bytes& b) {
             // The real run of 3 still follows, so the array would add up if empty runs were let
             // through.
             Replace(b, {0x0d, 3, 0x0b}, {0x0d, 0, 0x0d, 3, 0x0b});
         },
         "null run of 0"},
        {"long null run of zero", "skins_partial.b",
         [](Bytes& b) {
             // The same case for the record that stores its count in four bytes.
             Replace(b, {0x0d, 3, 0x0b}, {0x0e, 0, 0, 0, 0, 0x0d, 3, 0x0b});
         },
         "null run of 0"},
        {"array member referring to a string", "skins_partial.b",
         [](Bytes& b) {
             Replace(b, {0x09, 3, 0, 0, 0, 0x06}, {0x09, 4, 0, 0, 0, 0x06});
         },
         "not a string array"},
        {"string array referring to itself", "skins_partial.b",
         [](Bytes& b) {
             // Id 3 is the array being read, so this element would contain its own container.
             Replace(b, Join({0x06, 6, 0, 0, 0, 6}, Text("Farmer")), {0x09, 3, 0, 0, 0});
         },
         "not a string"},
        {"dangling reference", "skins_partial.b",
         [](Bytes& b) {
             // 0x63 is the 99 named in the expected message.
             Replace(b, {0x09, 3, 0, 0, 0}, {0x09, 0x63, 0, 0, 0});
         },
         "missing object 99"},
        {"duplicate object id", "skins_partial.b",
         [](Bytes& b) {
             // Id 5 already belongs to the string before this one.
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
             // The run of 3 completes the array, so the unknown byte stands where a new record
             // should begin, unlike in the case above.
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
             Replace(b, {0x01, 6, 0, 0, 0, 5, 0, 0, 0}, {0x01, 6, 0, 0, 0, 9, 0, 0, 0});
         },
         "unknown class metadata id 9"},
        {"array of another element type than declared", "inventory_items.b",
         [](Bytes& b) {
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
             // Changing one letter keeps the name at 16 bytes, so its length prefix stays right
             // and only the class check can object.
             Replace(b, {0x05, 5, 0, 0, 0, 0x10, 'G'}, {0x05, 5, 0, 0, 0, 0x10, 'H'});
         },
         "is a HardenPlantsData, not a GardenPlantsData"},
        {"row referring to its own array", "garden_three_rows.b",
         [](Bytes& b) {
             // Id 4 is the array that holds the rows.
             Replace(b, {0x09, 5, 0, 0, 0, 0x09, 6}, {0x09, 4, 0, 0, 0, 0x09, 6});
         },
         "not a class record"},
        {"row referring to the root", "garden_three_rows.b",
         [](Bytes& b) {
             Replace(b, {0x09, 5, 0, 0, 0, 0x09, 6}, {0x09, 1, 0, 0, 0, 0x09, 6});
         },
         "is a GardenSaveData, not a GardenPlantsData"},
        {"multi-dimensional array", "garden_three_rows.b",
         [](Bytes& b) {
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
        EXPECT_FALSE(NrbfReader::Read(bytes, error)) << m.what;
        // The message is checked too, since a stream refused for some other reason would not show
        // that the intended check works.
        EXPECT_NE(error.find(m.reason), std::string::npos) << m.what << ": " << error;
    }
}

// A class whose members allow a cycle: Node { Node[] children }.
NrbfStreamBytes NodeRoot() {
    // Ends where the value of children is due, so the caller must append that reference, the array
    // it leads to and the closing record.
    NrbfStreamBytes s;
    s.Start().U8(5).I32(1).Str("Node").I32(1).Str("children").U8(4).Str("Node[]").I32(2).I32(2);
    return s;
}

// The root refers to array 3, whose only element refers back to the root. Following such
// references without a check would never end.
TEST(NrbfReader, RejectsAReferenceCycle) {
    NrbfStreamBytes s = NodeRoot();
    s.U8(9).I32(3);                                              // root.children -> 3
    s.U8(7).I32(3).U8(0).I32(1).I32(1).U8(4).Str("Node").I32(2); // Node[1]
    s.U8(9).I32(1);                                              // [0] -> the root
    s.U8(11);
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(s.bytes, error));
    EXPECT_NE(error.find("reference cycle"), std::string::npos) << error;
}

TEST(NrbfReader, CopiesAnObjectReferencedTwice) {
    NrbfStreamBytes s = NodeRoot();
    s.U8(9).I32(3);
    s.U8(7).I32(3).U8(0).I32(1).I32(3).U8(4).Str("Node").I32(2);
    // Object 4 is used twice before its record appears, so references can only be resolved once
    // the records have been read.
    s.U8(9).I32(4).U8(10).U8(9).I32(4); // [child, null, child]
    s.U8(1).I32(4).I32(1).U8(10);       // the child, with no children
    s.U8(11);
    std::string error;
    auto root = NrbfReader::Read(s.bytes, error);
    ASSERT_TRUE(root) << error;
    const auto& children = std::get<NrbfObjectArray>(root->members[0].value).elements;
    ASSERT_EQ(children.size(), 3u);
    // The elements own their objects, so one object cannot sit in two slots and the second
    // reference needs a copy.
    EXPECT_TRUE(children[0] && !children[1] && children[2]);
    EXPECT_EQ(children[2]->className, "Node");
}

// A reference takes 5 bytes in the stream but stands for 10000 characters, so a limit on the
// file's size alone would not bound the memory used.
TEST(NrbfReader, CapsWhatSharedStringsExpandTo) {
    NrbfStreamBytes s;
    const std::int32_t count = 7000; // 35 kB that would expand to 70 MB
    s.Start().U8(5).I32(1).Str("Bag").I32(1).Str("texts").U8(6).I32(2).U8(9).I32(3);
    s.U8(17).I32(3).I32(count).U8(6).I32(4).Str(std::string(10000, 'x'));
    // Starts at 1 because the string itself fills the first slot.
    for (std::int32_t i = 1; i < count; ++i)
        s.U8(9).I32(4);
    s.U8(11);
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(s.bytes, error));
    EXPECT_NE(error.find("size limit"), std::string::npos) << error;
}

TEST(NrbfReader, CapsArrayLengthsEvenWhenNullsCostNothing) {
    // The limit itself must pass and one more must fail.
    for (std::int32_t length : {NrbfReader::kMaxArrayLength, NrbfReader::kMaxArrayLength + 1}) {
        NrbfStreamBytes s;
        s.Start().U8(5).I32(1).Str("Bag").I32(1).Str("texts").U8(6).I32(2).U8(9).I32(3);
        // A single null run fills the whole array, so the stream stays a few dozen bytes long at
        // either length and no check against the bytes left can help.
        s.U8(17).I32(3).I32(length).U8(14).I32(length).U8(11);
        std::string error;
        EXPECT_EQ(NrbfReader::Read(s.bytes, error).has_value(), length == NrbfReader::kMaxArrayLength)
            << error;
    }
}

TEST(NrbfReader, RefusesNestingDeeperThanItsLimit) {
    for (int depth : {NrbfReader::kMaxDepth, NrbfReader::kMaxDepth + 1}) {
        NrbfObject root("Node");
        NrbfObject* node = &root;
        // Adds one object per level until depth of them hang below the root, then gives the last
        // an empty array. With a depth of 2, levels 0 and 1 add a child and level 2 ends the loop.
        for (int level = 0;; ++level) {
            NrbfObjectArray children{"Node", {}};
            if (level < depth) children.elements.push_back(std::make_unique<NrbfObject>("Node"));
            // Taken before the array is moved into the node. The move passes on ownership but
            // leaves the child where it is in memory, so the pointer stays valid.
            NrbfObject* next = children.elements.empty() ? nullptr : children.elements[0].get();
            node->Add("children", std::move(children));
            if (!next) break;
            node = next;
        }
        std::string error;
        EXPECT_EQ(NrbfReader::Read(NrbfWriter::Write(root, "Lib"), error).has_value(),
                  depth <= NrbfReader::kMaxDepth)
            << depth << ": " << error;
    }
}

} // namespace
} // namespace engine
