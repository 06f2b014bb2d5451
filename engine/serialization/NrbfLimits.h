#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// What one binary object stream may hold. The reader refuses a stream past any of these limits, and the
// writer refuses to write one, with the same reason: every file the game writes reads back.
namespace engine::nrbf {

// Elements one array may declare, and all arrays of one stream together.
constexpr std::int32_t kMaxArrayLength = 1 << 20;
constexpr std::int64_t kMaxTotalElements = 1 << 22;
// Bytes (roughly) the reader may hold for one stream: its index of objects and the records read.
constexpr std::int64_t kMaxMemory = 64 << 20;
// Class records of plain data have a handful of members; anything near this is not one.
constexpr std::int32_t kMaxMembers = 1024;
// Member lists and libraries one stream may declare; the game's streams have two and one.
constexpr int kMaxClasses = 64;
constexpr int kMaxLibraries = 64;

// What the reader holds per indexed object and per member list; its own types are checked against these.
constexpr std::int64_t kIndexEntryBytes = 8;
constexpr std::int64_t kClassBytes = 32;
constexpr std::int64_t kMemberBytes = 48;

// The reference serialiser writes UTF-8 from well-formed text; anything else is damage.
bool IsValidMultibyteUtf8(std::string_view text);
// Whether no byte has its high bit set. Names and texts are short: a text of up to sixteen bytes is covered
// by two loads that may overlap, a longer one eight bytes at a time.
inline bool IsAscii(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t bits = 0;
    if (n >= 8) {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&word, p + i, sizeof word);
            bits |= word;
        }
        std::memcpy(&word, p + n - 8, sizeof word);
        bits |= word;
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, sizeof first);
        std::memcpy(&last, p + n - 4, sizeof last);
        bits = first | last;
    } else if (n > 0) {
        bits = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
               static_cast<unsigned char>(p[n - 1]);
    }
    return (bits & 0x8080808080808080u) == 0;
}
// Only text with a high bit set needs its sequences checked.
inline bool IsValidUtf8(std::string_view text) {
    return IsAscii(text) || IsValidMultibyteUtf8(text);
}

// Counts one stream against the limits above as it is read or written. The first refusal is kept in the
// error text given at construction; every later call then fails too.
class StreamLimits {
public:
    explicit StreamLimits(std::string& outError) : _error(outError) {}

    // A record with an object id (the reader indexes each).
    bool Record() { return Hold(kIndexEntryBytes); }
    // A class record that declares a member list of count members.
    bool MemberList(std::int32_t count) { return Hold(kClassBytes + count * kMemberBytes); }
    // An array record's declared length.
    bool ArrayLength(std::int32_t length) {
        _declaredElements += length;
        if (length < 0 || length > kMaxArrayLength || _declaredElements > kMaxTotalElements || Failed())
            return RefuseArray(length);
        return true;
    }
    // An array record read straight into a record: its index entry, its declared length and its values.
    bool ArrayRecord(std::int32_t length, std::size_t elementBytes) {
        return ArrayLength(length) &&
               Hold(kIndexEntryBytes + length * static_cast<std::int64_t>(elementBytes), length);
    }
    // A string record's text.
    bool Text(std::string_view text) {
        if (!IsValidUtf8(text) || Failed()) return RefuseText();
        return true;
    }
    // A string record read straight into a record: its text, its index entry and the text value taken.
    bool TextRecord(std::string_view text) {
        return Text(text) && Hold(kIndexEntryBytes + static_cast<std::int64_t>(text.size()));
    }
    // The table from object ids to records, once the largest id is known.
    bool IdTable(std::int32_t maxId) { return Hold(4 * (static_cast<std::int64_t>(maxId) + 1)); }
    // Values taken into a record: count elements of elementBytes each, or one text of textBytes.
    bool Values(std::int64_t count, std::size_t elementBytes) {
        return Hold(count * static_cast<std::int64_t>(elementBytes), count);
    }
    bool TextValue(std::size_t textBytes) { return Hold(static_cast<std::int64_t>(textBytes)); }

    bool Hold(std::int64_t bytes, std::int64_t elements = 0) {
        _bytes += bytes;
        _elements += elements;
        if (_bytes > kMaxMemory || _elements > kMaxTotalElements || Failed()) return Refuse();
        return true;
    }
    bool Fail(std::string reason);
    bool Failed() const { return _failed; }
    std::int64_t HeldBytes() const { return _bytes; }
    std::int64_t HeldElements() const { return _elements; }

private:
    bool Refuse();
    bool RefuseArray(std::int32_t length);
    bool RefuseText();

    std::string& _error;
    bool _failed = false;
    std::int64_t _declaredElements = 0;
    std::int64_t _bytes = 0;
    std::int64_t _elements = 0;
};

} // namespace engine::nrbf
