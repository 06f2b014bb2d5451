/*
 * Builds the stream in one byte buffer and charges the same limits as the reader, so that an
 * oversized record is refused while writing. Begin writes the header, the root object follows with
 * its members, and an array member leaves only a reference and an entry in a queue. Finish then
 * drains the queue in order, and the entries it runs may add more. Ids come from one counter as
 * references and inline records are written, so the order of calls decides the ids. Most limit
 * checks are not acted on where they are made: Finish looks at the outcome once.
 */
#include "engine/serialization/NrbfRecordWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// Integers and primitive arrays are copied as they lie in memory, with no byte swapping.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

constexpr std::uint8_t Code(RecordType type) {
    return static_cast<std::uint8_t>(type);
}

// Copies a text into the stream. A short one is copied with two loads and stores that may overlap: the
// library call costs more than the copy.
void CopyText(std::uint8_t* to, const char* from, std::size_t size) {
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        // For 11 bytes the first load covers 0 to 7 and the last covers 3 to 10; bytes 3 to 7 are
        // stored twice with the same values.
        std::uint64_t first, last;
        std::memcpy(&first, from, sizeof first);
        std::memcpy(&last, from + size - 8, sizeof last);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + size - 8, &last, sizeof last);
    } else if (size >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, from, sizeof first);
        std::memcpy(&last, from + size - 4, sizeof last);
        std::memcpy(to, &first, sizeof first);
        std::memcpy(to + size - 4, &last, sizeof last);
    } else if (size > 0) {
        // The three indexes cover each size below 4: size 1 gives 0, 0, 0; size 2 gives 0, 1, 1;
        // size 3 gives 0, 1, 2.
        to[0] = static_cast<std::uint8_t>(from[0]);
        to[size / 2] = static_cast<std::uint8_t>(from[size / 2]);
        to[size - 1] = static_cast<std::uint8_t>(from[size - 1]);
    }
}

} // namespace

NrbfRecordWriter::NrbfRecordWriter(std::string_view libraryName, std::string& outError, std::size_t capacity)
    : _libraryName(libraryName), _limits(outError) {
    outError.clear();
    _bytes.resize(capacity);
    _deferred.reserve(32);
}

std::int32_t NrbfRecordWriter::Begin() {
    // Taken before any other id, so the root is 1, which the reader's in-order pass expects.
    std::int32_t rootId = _nextId++;
    Byte(Code(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(nrbf::kHeaderId);
    Int32(nrbf::kMajorVersion);
    Int32(nrbf::kMinorVersion);
    return rootId;
}

std::optional<std::vector<std::uint8_t>> NrbfRecordWriter::Finish() {
    while (_nextDeferred < _deferred.size() && !_limits.Failed()) {
        // Copied out, not referenced: the call below may append to _deferred and move its storage.
        Deferred next = _deferred[_nextDeferred++];
        next.write(*this, next.id, next.value);
    }
    Byte(Code(RecordType::MessageEnd));
    // The reader's last charges: its table of ids, then the records' values.
    if (_limits.Failed() || !_limits.IdTable(_nextId - 1) || !_limits.Hold(_valueBytes, _valueElements))
        return std::nullopt;
    _bytes.resize(_size);
    return std::move(_bytes);
}

// Keeps only a pointer, so the record being written must stay alive and unchanged until Finish has
// run. The id put in the reference here is the one the object itself carries later.
void NrbfRecordWriter::Defer(WriteLater write, const void* value) {
    std::int32_t id = _nextId++;
    Byte(Code(RecordType::MemberReference));
    Int32(id);
    _deferred.push_back({id, write, value});
}

void NrbfRecordWriter::Grow(std::size_t size) {
    // Doubling alone may not be enough, for an empty buffer or one large text, hence the larger of
    // the two.
    _bytes.resize(std::max(2 * _bytes.size(), _size + size));
}

// A 7-bit variable length of at most five bytes, then the text.
void NrbfRecordWriter::LengthPrefixed(std::string_view s) {
    Ensure(5 + s.size());
    std::uint8_t* p = _bytes.data() + _size;
    auto length = static_cast<std::uint32_t>(s.size());
    // Low seven bits go first, and the high bit says that more follow: a length of 300 becomes AC
    // 02. An empty text still writes one zero byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        *p++ = length ? b | 0x80 : b;
    } while (length);
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    _size = static_cast<std::size_t>(p - _bytes.data()) + s.size();
}

std::int32_t NrbfRecordWriter::LibraryId() {
    // Ids start at 1, so 0 means the library record is not written yet.
    if (_libraryId == 0) {
        _libraryId = _nextId++;
        _limits.Record();
        _limits.Text(_libraryName);
        Byte(Code(RecordType::BinaryLibrary));
        Int32(_libraryId);
        LengthPrefixed(_libraryName);
    }
    return _libraryId;
}

bool NrbfRecordWriter::BeginObject(std::int32_t id, std::string_view className, std::int32_t memberCount) {
    // Called for its effect: the first call writes a whole record, which must come before the
    // class record starts. The later calls, made in the middle of a record, then only return the
    // id.
    LibraryId();
    _limits.Record();
    for (const auto& written : _classes) {
        if (written.name != className) continue;
        Byte(Code(RecordType::ClassWithId));
        Int32(id);
        Int32(written.metadataId);
        return false;
    }
    _limits.MemberList(memberCount);
    Byte(Code(RecordType::ClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(className);
    Int32(memberCount);
    return true;
}

void NrbfRecordWriter::MemberName(std::string_view name) {
    LengthPrefixed(name);
}

void NrbfRecordWriter::MemberBinaryType(const nrbf::MemberType& type) {
    Byte(static_cast<std::uint8_t>(type.binary));
}

void NrbfRecordWriter::MemberTypeInfo(const nrbf::MemberType& type) {
    if (type.binary == BinaryType::Primitive || type.binary == BinaryType::PrimitiveArray) {
        Byte(static_cast<std::uint8_t>(type.primitive));
    } else if (type.binary == BinaryType::Class) {
        // The member is an array of records: the element class followed by "[]".
        LengthPrefixed(std::string(type.elementClass) + "[]");
        Int32(LibraryId());
    }
}

void NrbfRecordWriter::EndMemberList(std::string_view className, std::int32_t id) {
    Int32(LibraryId());
    // Registered before the object's values are written. Other objects of the class wait in the
    // queue, so they find it here and write only its id.
    _classes.push_back({className, id});
}

void NrbfRecordWriter::Text(const std::optional<std::string>& text) {
    if (!text) {
        Byte(Code(RecordType::ObjectNull));
        return;
    }
    _limits.Record();
    _limits.Text(*text);
    _valueBytes += static_cast<std::int64_t>(text->size());
    // Only a text that is present uses up an id; a null returns above without one.
    std::int32_t id = _nextId++;
    if (text->size() >= 0x80) {
        Byte(Code(RecordType::BinaryObjectString));
        Int32(id);
        LengthPrefixed(*text);
        return;
    }
    // Most texts are short: the record (type, id, a one-byte length, the text) in one go.
    Ensure(6 + text->size());
    // One type byte, four id bytes and one length byte make the 6 before the text; 127 is the
    // longest text whose length fits in that one byte.
    std::uint8_t* record = _bytes.data() + _size;
    record[0] = Code(RecordType::BinaryObjectString);
    std::memcpy(record + 1, &id, sizeof id);
    record[5] = static_cast<std::uint8_t>(text->size());
    CopyText(record + 6, text->data(), text->size());
    _size += 6 + text->size();
}

// Takes one byte for a single null, two for 2 to 255 and five from 256 up. Zero writes nothing, so
// callers need not check for a run first.
void NrbfRecordWriter::NullRun(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
        Byte(Code(RecordType::ObjectNull));
    } else if (count < 256) {
        Byte(Code(RecordType::ObjectNullMultiple256));
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Byte(Code(RecordType::ObjectNullMultiple));
        Int32(count);
    }
}

// Counts an array as the reader will: its declared length, then its elements once read.
bool NrbfRecordWriter::Array(std::size_t count, std::size_t elementBytes, std::int32_t& outLength) {
    _limits.Record();
    constexpr auto kLongest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Capped before narrowing, so a huge count cannot wrap to a small or negative length ahead of
    // the limit check.
    outLength = static_cast<std::int32_t>(std::min(count, kLongest));
    if (!_limits.ArrayLength(outLength)) return false;
    _valueBytes += outLength * static_cast<std::int64_t>(elementBytes);
    _valueElements += outLength;
    return true;
}

void NrbfRecordWriter::TextArray(NrbfRecordWriter& writer, std::int32_t id, const void* value) {
    const auto& texts = *static_cast<const std::vector<std::optional<std::string>>*>(value);
    std::int32_t length;
    if (!writer.Array(texts.size(), sizeof(std::optional<std::string>), length)) return;
    writer.Byte(Code(RecordType::ArraySingleString));
    writer.Int32(id);
    writer.Int32(length);
    // Nulls are held back until a text or the end of the array: null, null, "a", null gives a run
    // of 2, the text, then a single null.
    std::int32_t nulls = 0;
    for (const auto& text : texts) {
        if (!text) {
            ++nulls;
            continue;
        }
        writer.NullRun(nulls);
        nulls = 0;
        writer.Text(text);
    }
    writer.NullRun(nulls);
}

void NrbfRecordWriter::PrimitiveArray(std::int32_t id, nrbf::PrimitiveType type, const void* data,
                                      std::size_t count, std::size_t elementBytes) {
    std::int32_t length;
    if (!Array(count, elementBytes, length)) return;
    Byte(Code(RecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(length);
    Byte(static_cast<std::uint8_t>(type));
    Raw(data, count * elementBytes);
}

// Writes only the array's head, with the element class name without the "[]" of the member's type.
// The caller adds a reference or null run for the elements, and the objects themselves follow from
// the queue.
bool NrbfRecordWriter::BeginRecordArray(std::int32_t id, std::string_view className, std::size_t count,
                                        std::size_t elementBytes) {
    std::int32_t length;
    if (!Array(count, elementBytes, length)) return false;
    Byte(Code(RecordType::BinaryArray));
    Int32(id);
    Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    Int32(1); // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    LengthPrefixed(className);
    Int32(LibraryId());
    return true;
}

} // namespace engine
