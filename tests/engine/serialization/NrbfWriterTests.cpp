/*
 * Checks the object-tree writer by building one tree, writing it and looking at the result in two
 * ways. The first test reads the bytes back and writes them again, so that anything lost on the
 * way shows up as a byte difference, then checks chosen values directly. The second searches the
 * raw bytes for the encodings of null runs, which a round trip alone could not pin down. Both
 * depend on the exact contents of the shared tree, so a change there moves their indices and
 * patterns.
 */
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool Contains(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// One object of every member type the writer takes, with two elements of one class so the second is
// written against the first one's layout.
NrbfObject EveryMemberType() {
    NrbfObject root("Everything");
    root.Add("flag", true);
    // The explicit types choose which kind of member is stored; the next value, 2 to the 40th,
    // does not fit in 32 bits.
    root.Add("count", std::int32_t{-7});
    root.Add("big", std::int64_t{1} << 40);
    root.Add("weight", -0.0f);
    root.Add("precise", 0.1);
    root.Add("name", NrbfText("Kürbis"));
    root.Add("nothing", NrbfText());
    root.Add("flags", std::vector<bool>{true, false});
    root.Add("ints", std::vector<std::int32_t>{1, -2, 3});
    root.Add("longs", std::vector<std::int64_t>{});
    root.Add("floats", std::vector<float>{std::numeric_limits<float>::quiet_NaN(),
                                          std::numeric_limits<float>::infinity(), 1e-45f});
    root.Add("doubles", std::vector<double>{2.5});
    std::vector<NrbfText> texts{"a", std::nullopt, "", std::nullopt, std::nullopt};
    // The two nulls at the end grow to a run of 302, past what a one-byte count can hold. With "z"
    // added there are 306 texts: nulls at 3 to 304, "z" at 305.
    texts.resize(texts.size() + 300);
    texts.push_back("z");
    root.Add("texts", std::move(texts));
    NrbfObjectArray parts{"Part", {}};
    // Gives part 0, null, part 1, null, so a null stands between the two records of one class and
    // another ends the array.
    for (int i = 0; i < 2; ++i) {
        parts.elements.push_back(std::make_unique<NrbfObject>("Part"));
        parts.elements.back()->Add("id", std::int32_t{i});
        parts.elements.push_back(nullptr);
    }
    root.Add("parts", std::move(parts));
    return root;
}

TEST(NrbfWriter, WhatItWritesReadsBackToTheSameStream) {
    NrbfObject root = EveryMemberType();
    Bytes bytes =
        NrbfWriter::Write(root, "Some.Other.Module, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    std::string error;
    auto read = NrbfReader::Read(bytes, error);
    ASSERT_TRUE(read) << error;
    // Comparing bytes also covers members not looked at below, such as the empty array of longs.
    EXPECT_EQ(
        NrbfWriter::Write(*read, "Some.Other.Module, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null"),
        bytes);

    // The values whose identity a comparison of numbers would miss.
    EXPECT_TRUE(std::signbit(std::get<float>(*read->Find("weight"))));
    const auto& floats = std::get<std::vector<float>>(*read->Find("floats"));
    // A NaN is unequal even to itself, so its bits are compared. Likewise -0.0f equals 0.0f, hence
    // the sign check above.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(floats[0]),
              std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(floats[2], 1e-45f);
    EXPECT_EQ(std::get<NrbfText>(*read->Find("name")), NrbfText("Kürbis"));
    const auto& texts = std::get<std::vector<NrbfText>>(*read->Find("texts"));
    ASSERT_EQ(texts.size(), 306u);
    EXPECT_EQ(texts[2], NrbfText(""));
    EXPECT_FALSE(texts[1] || texts[3] || texts[304]);
    EXPECT_EQ(texts[305], NrbfText("z"));
    const auto& parts = std::get<NrbfObjectArray>(*read->Find("parts"));
    ASSERT_EQ(parts.elements.size(), 4u);
    EXPECT_FALSE(parts.elements[1] || parts.elements[3]);
    EXPECT_EQ(std::get<std::int32_t>(*parts.elements[2]->Find("id")), 1);
}

TEST(NrbfWriter, FoldsNullRunsAsTheReferenceSerialiserDoes) {
    NrbfObject root = EveryMemberType();
    Bytes bytes = NrbfWriter::Write(root, "Lib");
    // One null: ObjectNull; 2..255: ObjectNullMultiple256; 256 and more: ObjectNullMultiple.
    EXPECT_TRUE(Contains(bytes, {0x0a, 0x06}));                         // "a", null, ""
    // 302 is 0x12E, stored as four bytes with the lowest first: 2e 01 00 00.
    EXPECT_TRUE(Contains(bytes, {0x0e, 0x2e, 0x01, 0x00, 0x00, 0x06})); // 302 nulls, then "z"
    NrbfObject pair("Pair");
    pair.Add("texts", std::vector<NrbfText>{std::nullopt, std::nullopt});
    // The array is the last thing in the stream, so the 0x0b that ends the stream follows
    // directly. This shows that a run still open at the end of an array is written out.
    EXPECT_TRUE(Contains(NrbfWriter::Write(pair, "Lib"), {0x0d, 0x02, 0x0b}));
}

} // namespace
} // namespace engine
