#include "engine/serialization/NrbfRecordReader.h"
#include "engine/serialization/NrbfRecordWriter.h"
#include "tests/engine/serialization/NrbfStreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace engine {
namespace {

using test::NrbfStreamBytes;
using Bytes = std::vector<std::uint8_t>;
using Text = std::optional<std::string>;

struct Part {
    std::vector<std::int32_t> ids;

    static constexpr std::string_view kClassName = "Part";
    template <class Visit> static void Members(Visit&& visit) { visit("ids", &Part::ids); }
    bool operator==(const Part&) const = default;
};

// Every kind of member the stream takes.
struct Everything {
    Text name;
    Text nothing;
    std::vector<Text> texts;
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    std::vector<std::optional<Part>> parts;

    static constexpr std::string_view kClassName = "Everything";
    template <class Visit> static void Members(Visit&& visit) {
        visit("name", &Everything::name);
        visit("nothing", &Everything::nothing);
        visit("texts", &Everything::texts);
        visit("ints", &Everything::ints);
        visit("floats", &Everything::floats);
        visit("parts", &Everything::parts);
    }
};

struct Bag {
    std::vector<Text> texts;

    static constexpr std::string_view kClassName = "Bag";
    template <class Visit> static void Members(Visit&& visit) { visit("texts", &Bag::texts); }
};

struct Columns {
    std::vector<std::int32_t> a, b, c, d, e;

    static constexpr std::string_view kClassName = "Columns";
    template <class Visit> static void Members(Visit&& visit) {
        visit("a", &Columns::a);
        visit("b", &Columns::b);
        visit("c", &Columns::c);
        visit("d", &Columns::d);
        visit("e", &Columns::e);
    }
};

struct Holder {
    std::vector<std::optional<Part>> parts;

    static constexpr std::string_view kClassName = "Holder";
    template <class Visit> static void Members(Visit&& visit) { visit("parts", &Holder::parts); }
};

template <class Record> std::optional<Record> ReadAs(const Bytes& bytes, std::string& error) {
    auto read = NrbfRecordReader::Read<Record>(bytes, error);
    if (!read) return std::nullopt;
    return std::get<Record>(std::move(*read));
}

template <class Record> Bytes Written(const Record& record) {
    std::string error;
    auto bytes = NrbfRecordWriter::Write(record, "Lib", error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(Bytes{});
}

bool Contains(const Bytes& bytes, const Bytes& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

Everything OddValues() {
    Everything e;
    e.name = "Kürbis";
    e.texts = {"a", std::nullopt, "", std::nullopt, std::nullopt};
    e.texts.resize(e.texts.size() + 300);
    e.texts.push_back("z");
    e.ints = {1, -2, std::numeric_limits<std::int32_t>::min()};
    e.floats = {std::numeric_limits<float>::quiet_NaN(), -0.0f, std::numeric_limits<float>::infinity(),
                1e-45f};
    // Two records of one class: the second is written against the first one's member list.
    e.parts = {Part{{7}}, std::nullopt, Part{{}}, std::nullopt};
    return e;
}

TEST(NrbfRecord, WhatItWritesReadsBackToTheSameStream) {
    const std::string module = "Some.Other.Module, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::string error;
    auto bytes = NrbfRecordWriter::Write(OddValues(), module, error);
    ASSERT_TRUE(bytes) << error;
    auto read = ReadAs<Everything>(*bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(NrbfRecordWriter::Write(*read, module, error), bytes);

    EXPECT_EQ(read->name, Text("Kürbis"));
    EXPECT_FALSE(read->nothing);
    ASSERT_EQ(read->texts.size(), 306u);
    EXPECT_EQ(read->texts[2], Text(""));
    EXPECT_FALSE(read->texts[1] || read->texts[3] || read->texts[304]);
    EXPECT_EQ(read->texts[305], Text("z"));
    EXPECT_EQ(read->ints, OddValues().ints);
    // The values whose identity a comparison of numbers would miss.
    ASSERT_EQ(read->floats.size(), 4u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read->floats[0]),
              std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::signbit(read->floats[1]));
    EXPECT_EQ(read->floats[3], 1e-45f);
    EXPECT_EQ(read->parts, OddValues().parts);
}

TEST(NrbfRecord, FoldsNullRunsAsTheReferenceSerialiserDoes) {
    Bytes bytes = Written(OddValues());
    // One null: ObjectNull; 2..255: ObjectNullMultiple256; 256 and more: ObjectNullMultiple.
    EXPECT_TRUE(Contains(bytes, {0x0a, 0x06}));                         // "a", null, ""
    EXPECT_TRUE(Contains(bytes, {0x0e, 0x2e, 0x01, 0x00, 0x00, 0x06})); // 302 nulls, then "z"
    EXPECT_TRUE(Contains(Written(Bag{{std::nullopt, std::nullopt}}), {0x0d, 0x02, 0x0b}));
}

// Bag { texts } as root 1 with its array as object 3, for streams the writer never produces.
NrbfStreamBytes BagRoot() {
    NrbfStreamBytes s;
    s.Start().U8(5).I32(1).Str("Bag").I32(1).Str("texts").U8(6).I32(2).U8(9).I32(3);
    return s;
}

TEST(NrbfRecord, ReadsIdsOfAnySpreadAndStillRefusesDuplicates) {
    // Ids far apart are read through the index sorted by id instead of a table.
    NrbfStreamBytes s;
    s.U8(0).I32(7).I32(-1).I32(1).I32(0).U8(12).I32(900000).Str("Lib");
    s.U8(5).I32(7).Str("Bag").I32(1).Str("texts").U8(6).I32(900000).U8(9).I32(123456);
    s.U8(17).I32(123456).I32(3).U8(6);
    std::size_t stringIdAt = s.bytes.size();
    s.I32(40).Str("one").U8(9).I32(40).U8(10);
    s.U8(11);
    std::string error;
    auto bag = ReadAs<Bag>(s.bytes, error);
    ASSERT_TRUE(bag) << error;
    EXPECT_EQ(bag->texts, (std::vector<Text>{"one", "one", std::nullopt}));

    Bytes duplicate = s.bytes;
    duplicate[stringIdAt] = 7; // the string's id becomes the root's
    EXPECT_FALSE(ReadAs<Bag>(duplicate, error));
    EXPECT_NE(error.find("duplicate object id 7"), std::string::npos) << error;
}

TEST(NrbfRecord, CopiesAnObjectReferencedTwice) {
    NrbfStreamBytes s;
    s.Start().U8(5).I32(1).Str("Holder").I32(1).Str("parts").U8(4).Str("Part[]").I32(2).I32(2).U8(9).I32(3);
    s.U8(7).I32(3).U8(0).I32(1).I32(3).U8(4).Str("Part").I32(2);
    s.U8(9).I32(4).U8(10).U8(9).I32(4);                                     // [part, null, part]
    s.U8(5).I32(4).Str("Part").I32(1).Str("ids").U8(7).U8(8).I32(2).U8(10); // the part, without ids
    s.U8(11);
    std::string error;
    auto holder = ReadAs<Holder>(s.bytes, error);
    ASSERT_TRUE(holder) << error;
    EXPECT_EQ(holder->parts, (std::vector<std::optional<Part>>{Part{}, std::nullopt, Part{}}));
}

TEST(NrbfRecord, CapsWhatSharedStringsExpandTo) {
    NrbfStreamBytes s = BagRoot();
    const std::int32_t count = 7000; // 35 kB that would expand to 70 MB
    s.U8(17).I32(3).I32(count).U8(6).I32(4).Str(std::string(10000, 'x'));
    for (std::int32_t i = 1; i < count; ++i)
        s.U8(9).I32(4);
    s.U8(11);
    std::string error;
    EXPECT_FALSE(ReadAs<Bag>(s.bytes, error));
    EXPECT_NE(error.find("size limit"), std::string::npos) << error;
}

TEST(NrbfRecord, CapsArrayLengthsEvenWhenNullsCostNothing) {
    for (std::int32_t length : {nrbf::kMaxArrayLength, nrbf::kMaxArrayLength + 1}) {
        NrbfStreamBytes s = BagRoot();
        s.U8(17).I32(3).I32(length).U8(14).I32(length).U8(11);
        std::string error;
        EXPECT_EQ(ReadAs<Bag>(s.bytes, error).has_value(), length == nrbf::kMaxArrayLength) << error;
    }
}

// A stream of many small records holds more in memory than its bytes: the reader counts what it holds.
TEST(NrbfRecord, BoundsWhatManySmallRecordsHoldInMemory) {
    NrbfStreamBytes s = BagRoot();
    s.U8(17).I32(3).I32(0);
    // Strings nothing refers to, six bytes each: 50 MB that the index alone would take 67 MB for.
    const std::int32_t count = 8'400'000;
    std::size_t at = s.bytes.size();
    s.bytes.resize(at + 6 * static_cast<std::size_t>(count));
    for (std::int32_t id = 4; id < count + 4; ++id, at += 6) {
        s.bytes[at] = 6;
        std::memcpy(&s.bytes[at + 1], &id, 4);
        s.bytes[at + 5] = 0;
    }
    s.U8(11);
    std::string error;
    EXPECT_FALSE(ReadAs<Bag>(s.bytes, error));
    EXPECT_NE(error.find("stream expands past the size limit"), std::string::npos) << error;
}

// The one-pass reading charges a run of short texts at once; at the memory limit it takes no stream that the
// reading through the index refuses. A million texts of 11 bytes fit; of 13 bytes they do not.
TEST(NrbfRecord, ChargesRunsOfTextsAsTheIndexDoes) {
    for (std::size_t length : {11u, 13u}) {
        NrbfStreamBytes s = BagRoot();
        const std::int32_t count = nrbf::kMaxArrayLength;
        s.U8(17).I32(3).I32(count);
        std::size_t at = s.bytes.size();
        s.bytes.resize(at + (6 + length) * static_cast<std::size_t>(count), 'x');
        for (std::int32_t id = 4; id < count + 4; ++id, at += 6 + length) {
            s.bytes[at] = 6;
            std::memcpy(&s.bytes[at + 1], &id, 4);
            s.bytes[at + 5] = static_cast<std::uint8_t>(length);
        }
        s.U8(11);
        std::string error, indexedError;
        bool read = NrbfRecordReader::Read<Bag>(s.bytes, error).has_value();
        bool indexed = NrbfRecordReader::ReadByIndex<Bag>(s.bytes, indexedError).has_value();
        EXPECT_EQ(read, length == 11) << error;
        EXPECT_EQ(indexed, length == 11) << indexedError;
        EXPECT_EQ(error, indexedError);
    }
}

// Each limit, met by the writer before it writes and by the reader on a stream made by hand, with the
// same reason: a file the writer makes always reads back.
TEST(NrbfRecord, WriterRefusesWhatTheReaderRefuses) {
    struct Case {
        const char* what;
        std::function<std::optional<Bytes>(std::string&)> write;
        std::function<Bytes()> stream;
        const char* reason;
    };
    const std::int32_t tooLong = nrbf::kMaxArrayLength + 1;
    Case cases[] = {
        {"an array longer than the limit",
         [&](std::string& error) {
             return NrbfRecordWriter::Write(Bag{std::vector<Text>(tooLong)}, "Lib", error);
         },
         [&] { return BagRoot().U8(17).I32(3).I32(tooLong).U8(14).I32(tooLong).U8(11).bytes; },
         "bad array length 1048577"},
        {"more elements than the limit in all",
         [&](std::string& error) {
             std::vector<std::int32_t> full(nrbf::kMaxArrayLength);
             return NrbfRecordWriter::Write(Columns{full, full, full, full, {1}}, "Lib", error);
         },
         [&] {
             NrbfStreamBytes s;
             s.Start().U8(5).I32(1).Str("Columns").I32(5);
             for (const char* name : {"a", "b", "c", "d", "e"})
                 s.Str(name);
             s.U8(7).U8(7).U8(7).U8(7).U8(7).U8(8).U8(8).U8(8).U8(8).U8(8).I32(2);
             for (std::int32_t id = 3; id < 8; ++id)
                 s.U8(9).I32(id);
             for (std::int32_t id = 3; id < 8; ++id) {
                 std::int32_t length = id < 7 ? nrbf::kMaxArrayLength : 1;
                 s.U8(15).I32(id).I32(length).U8(8);
                 s.bytes.resize(s.bytes.size() + 4 * static_cast<std::size_t>(length));
             }
             return s.U8(11).bytes;
         },
         "too many array elements"},
        {"65 MB of text",
         [&](std::string& error) {
             return NrbfRecordWriter::Write(Bag{{std::string(65 << 20, 'x')}}, "Lib", error);
         },
         [&] {
             return BagRoot().U8(17).I32(3).I32(1).U8(6).I32(4).Str(std::string(65 << 20, 'x')).U8(11).bytes;
         },
         "stream expands past the size limit"},
        {"a text that is not UTF-8",
         [&](std::string& error) {
             return NrbfRecordWriter::Write(Bag{{"ok", "\xc3("}}, "Lib", error);
         },
         [&] { return BagRoot().U8(17).I32(3).I32(1).U8(6).I32(4).Str("\xc3(").U8(11).bytes; },
         "string is not UTF-8"},
    };
    for (auto& c : cases) {
        std::string writeError, readError;
        EXPECT_FALSE(c.write(writeError)) << c.what;
        EXPECT_FALSE((NrbfRecordReader::Read<Bag, Columns>(c.stream(), readError))) << c.what;
        EXPECT_NE(writeError.find(c.reason), std::string::npos) << c.what << ": " << writeError;
        EXPECT_NE(readError.find(c.reason), std::string::npos) << c.what << ": " << readError;
    }
}

// Texts are checked eight bytes, or two overlapping loads, at a time: a stray high byte anywhere in a text
// of any length is caught, and a well-formed sequence anywhere passes.
TEST(NrbfRecord, ChecksUtf8AtEveryPlaceOfTextsOfEveryLength) {
    for (std::size_t length = 1; length <= 40; ++length) {
        EXPECT_TRUE(nrbf::IsValidUtf8(std::string(length, 'a'))) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string stray(length, 'a');
            stray[at] = '\xff';
            EXPECT_FALSE(nrbf::IsValidUtf8(stray)) << length << " " << at;
            if (at + 2 > length) continue;
            std::string accented(length, 'a');
            accented.replace(at, 2, "\xc3\xa9");
            EXPECT_TRUE(nrbf::IsValidUtf8(accented)) << length << " " << at;
            accented[at + 1] = 'a'; // a lead byte without its continuation
            EXPECT_FALSE(nrbf::IsValidUtf8(accented)) << length << " " << at;
        }
    }
    EXPECT_TRUE(nrbf::IsValidUtf8(""));
}

// Short texts are copied and read in ways that depend on their length: each length, up to past the longest
// kept inline, reads back as written, in one pass and through the index; so do more of them than one run of
// the one-pass reading takes (16 KB).
TEST(NrbfRecord, TextsOfEveryLengthReadBackAsWritten) {
    Bag bag;
    for (int copy = 0; copy < 12; ++copy) {
        for (std::size_t length = 0; length <= 40; ++length) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>('a' + (length + i + copy) % 26);
            bag.texts.push_back(text);
            if (length >= 2) bag.texts.push_back(text.replace(length / 2 - 1, 2, "\xc3\xa9"));
        }
        bag.texts.push_back(std::nullopt);
    }
    Bytes bytes = Written(bag);
    for (bool byIndex : {false, true}) {
        std::string error;
        auto read = byIndex ? NrbfRecordReader::ReadByIndex<Bag>(bytes, error)
                            : NrbfRecordReader::Read<Bag>(bytes, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(std::get<Bag>(*read).texts, bag.texts) << byIndex;
    }
}

TEST(NrbfRecord, WhatTheWriterAcceptsAtTheLimitsReadsBack) {
    std::string error;
    std::vector<std::int32_t> full(nrbf::kMaxArrayLength, 5);
    Columns columns{full, full, full, full, {}};
    auto bytes = NrbfRecordWriter::Write(columns, "Lib", error);
    ASSERT_TRUE(bytes) << error;
    auto read = ReadAs<Columns>(*bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->d, full);
}

} // namespace
} // namespace engine
