/*
 * Reads a binary object stream straight into a caller's records, in one of two ways. The InOrder
 * methods make one forward pass over a stream whose ids, classes and members come exactly in the
 * expected order, and return false at the first thing out of place. The other way takes two
 * passes: Index checks all records and notes where they start, then Root, Member, Value and
 * EndOfMembers follow ids from the root. Index must start at the first byte and finish before
 * anything is looked up. Names and primitive arrays are views into the stream, so its bytes must
 * outlive their use.
 */
#include "engine/serialization/NrbfRecordReader.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Ids, lengths and values are copied from the stream with memcpy and used as they are, which needs
// the host's byte order to match.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

constexpr std::uint8_t Code(RecordType type) {
    return static_cast<std::uint8_t>(type);
}

std::string Hex(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

bool IsSupported(std::uint8_t primitive) {
    switch (static_cast<PrimitiveType>(primitive)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Double:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::Single:
        return true;
    }
    return false;
}

// Gives ClassValues and ArraySinglePrimitive the step over a value. Its cases must match
// IsSupported: a type let through there but missing here would be stepped over as 8 bytes.
std::size_t SizeOf(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return 1;
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::Double:
        return 8;
    }
    return 8;
}

// A text taken into a record. The copy of a short one has its length fixed at compile time: a copy of a
// length only known at run time below the string's inline capacity is expanded by the compiler into a
// string instruction that costs more than the rest of reading the text.
template <std::size_t... Lengths>
void EmplaceShort(std::optional<std::string>& out, const char* text, std::size_t length,
                  std::index_sequence<Lengths...>) {
    ((length == Lengths && (out.emplace(text, Lengths), true)) || ...);
}

// The sequence 0 to 15 must cover exactly the sizes below 16, since a size without a match would
// leave out unchanged. For a text of 5 the fold fails at 0 to 4, emplaces with the constant 5 and
// stops. An empty text matches 0 and gives an empty string, not a null one.
[[gnu::always_inline]] inline void EmplaceText(std::optional<std::string>& out, std::string_view text) {
    if (text.size() < 16)
        EmplaceShort(out, text.data(), text.size(), std::make_index_sequence<16>());
    else
        out.emplace(text);
}

} // namespace

// Keeps a view of bytes and copies nothing, so the buffer must stay in place while the reader, or
// a view it handed out, is in use.
NrbfRecordReader::NrbfRecordReader(std::span<const std::uint8_t> bytes, std::string& outError)
    : _bytes(bytes), _limits(outError) {
    outError.clear();
    // TextElementsInOrder charges kIndexEntryBytes for an index entry, so a larger entry would be
    // undercounted. The other two asserts keep the same relation for class and member
    // declarations.
    static_assert(sizeof(IndexEntry) <= nrbf::kIndexEntryBytes);
    static_assert(sizeof(ClassDecl) <= nrbf::kClassBytes);
    static_assert(sizeof(MemberDecl) <= nrbf::kMemberBytes);
}

// ---- Reading at a position ----

void NrbfRecordReader::EndsEarly() {
    Fail("stream ends early");
}

void NrbfRecordReader::BadId(std::int32_t id) {
    Fail("bad object id " + std::to_string(id));
}

// Reads the length from its first byte and hands out a view into the stream, whose UTF-8 is not
// checked here. at moves along as bytes are read, so after a failure it may stand inside the
// string.
bool NrbfRecordReader::LongLengthPrefixed(std::size_t& at, std::string_view& out) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b;
        if (!Byte(at, b)) return false;
        // FF FF FF FF 07 gives 2^31 - 1, the largest length. A higher fifth byte would exceed 31
        // bits or announce a sixth byte, so the loop ends here at the latest.
        if (i == 4 && b > 0x07) return Fail("over-long string length");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    // at has not passed the end, so the subtraction cannot wrap, whereas at + length is left out
    // of the comparison altogether.
    if (length > _bytes.size() - at)
        return Fail("string length " + std::to_string(length) + " runs past the end");
    out = std::string_view(reinterpret_cast<const char*>(_bytes.data() + at), length);
    at += length;
    return true;
}

// ---- Reading in stream order ----

bool NrbfRecordReader::BeginInOrder(std::string_view& outRootClass) {
    std::uint8_t type;
    std::int32_t rootId, headerId, major, minor, libraryId;
    // The chain follows the order of the fields in the stream, and each step moves _at. The
    // in-order way also wants root id 1, which Index does not ask for.
    if (!Byte(_at, type) || type != Code(RecordType::SerializedStreamHeader) || !Int32(_at, rootId) ||
        rootId != 1 || !Int32(_at, headerId) || !Int32(_at, major) || !Int32(_at, minor) ||
        major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
        return false;
    // Id 1 belongs to the root, whose record comes after the library's, so counting starts at 2
    // with the library.
    _nextId = 2;
    std::string_view name;
    if (!Byte(_at, type) || type != Code(RecordType::BinaryLibrary) || !NextId(_at, libraryId) ||
        !_limits.Record() || !LengthPrefixed(_at, name) || !_limits.Text(name))
        return false;
    // The later in-order checks compare with _libraries[0], so a class from another library does
    // not match.
    _libraries[_libraryCount++] = libraryId;
    _due.reserve(32);
    // The root's class record follows; its name picks the record class.
    std::size_t at = _at;
    // Read through a copy of the position: _at stays on the record's type byte, where ClassInOrder
    // begins.
    std::int32_t id;
    return Byte(at, type) && type == Code(RecordType::ClassWithMembersAndTypes) && Int32(at, id) && id == 1 &&
           LengthPrefixed(at, outRootClass);
}

// The end record must be the last byte. _nextId - 1 is the highest id handed out, so the id table
// is charged as BuildIdTable would charge it, although none is built on this way.
bool NrbfRecordReader::EndInOrder() {
    std::uint8_t type;
    return Byte(_at, type) && type == Code(RecordType::MessageEnd) && _at == _bytes.size() &&
           _limits.IdTable(_nextId - 1);
}

// Reads the start of a class record, which must carry the expected id. The first record of a class
// has to bring its member list, and outFirst then tells the caller to check that list; a later one
// has to be a ClassWithId naming the id under which the class was declared. outFirst means nothing
// when the result is false.
bool NrbfRecordReader::ClassInOrder(std::int32_t id, std::string_view className, std::int32_t memberCount,
                                    bool& outFirst) {
    std::uint8_t type;
    std::int32_t readId;
    if (!Byte(_at, type) || !Int32(_at, readId) || readId != id || !_limits.Record()) return false;
    for (std::size_t i = 0; i < _classCount; ++i) {
        // The in-order reading declares each class with the record's own name: the same text, most often.
        std::string_view declared = _classes[i].Name();
        // Equal pointers settle it without comparing text; the names are compared in full only
        // when the pointers differ.
        if (declared.data() != className.data() && declared != className) continue;
        std::int32_t metadataId;
        outFirst = false;
        return type == Code(RecordType::ClassWithId) && Int32(_at, metadataId) &&
               metadataId == _classes[i].id;
    }
    std::string_view name;
    std::int32_t count;
    outFirst = true;
    return type == Code(RecordType::ClassWithMembersAndTypes) && LengthPrefixed(_at, name) &&
           name == className && Int32(_at, count) && count == memberCount && _limits.MemberList(count);
}

// The stream holds all names, then all kind bytes, then the details, so the three member checks
// have to run in that order, each over the whole list, before EndMemberListInOrder.
bool NrbfRecordReader::MemberNameInOrder(std::string_view name) {
    std::string_view read;
    return LengthPrefixed(_at, read) && read == name;
}

bool NrbfRecordReader::MemberBinaryTypeInOrder(const nrbf::MemberType& type) {
    std::uint8_t binary;
    return Byte(_at, binary) && binary == static_cast<std::uint8_t>(type.binary);
}

bool NrbfRecordReader::MemberTypeInfoInOrder(const nrbf::MemberType& type) {
    std::uint8_t primitive;
    std::string_view name;
    std::int32_t libraryId;
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        return Byte(_at, primitive) && primitive == static_cast<std::uint8_t>(type.primitive);
    case BinaryType::Class:
        // For the element class Foo the stream has Foo[], 3 + 2 = 5 characters. The size is
        // compared first, so that the start and the end together account for the whole name.
        return LengthPrefixed(_at, name) && name.size() == type.elementClass.size() + 2 &&
               name.starts_with(type.elementClass) && name.ends_with("[]") && Int32(_at, libraryId) &&
               libraryId == _libraries[0];
    // Strings and string arrays have no details in the stream, so nothing is read.
    default:
        return true;
    }
}

// The library id closes the member list, and from here ClassInOrder finds the class and expects
// ClassWithId records for it. Only the name's pointer is kept, so className must outlive the
// reader's use of it. The three zeros are the member range and value offset, which serve only
// lookups after Index.
bool NrbfRecordReader::EndMemberListInOrder(std::string_view className, std::int32_t id) {
    std::int32_t libraryId;
    if (!Int32(_at, libraryId) || libraryId != _libraries[0] || _classCount == _classes.size()) return false;
    _classes[_classCount++] = {className.data(), static_cast<std::uint32_t>(className.size()), id, 0, 0, 0};
    return true;
}

// Starts just past the type byte. A string takes the next id where it is written, so one with any
// other id does not match.
bool NrbfRecordReader::InlineTextInOrder(std::optional<std::string>& out) {
    std::int32_t id;
    std::string_view text;
    if (!NextId(_at, id) || !LengthPrefixed(_at, text) || !_limits.TextRecord(text)) return false;
    EmplaceText(out, text);
    return true;
}

// Takes a null or a string written in place. A reference to a string that occurred earlier gives
// false, since the in-order way has no table to look it up in.
bool NrbfRecordReader::InOrder(std::optional<std::string>& out) {
    std::uint8_t code;
    if (!Byte(_at, code)) return false;
    if (code == Code(RecordType::ObjectNull)) {
        out.reset();
        return true;
    }
    return code == Code(RecordType::BinaryObjectString) && InlineTextInOrder(out);
}

// Reads the waiting records first in, first out. The entry is copied and the size asked again each
// turn, so a read may append to _due, even if that moves its storage, and the new entries are
// drained too.
bool NrbfRecordReader::DrainDue() {
    while (_nextDue < _due.size()) {
        Due due = _due[_nextDue++];
        if (!due.read(*this, due.id, due.target)) return false;
    }
    return true;
}

// Reads one entry of an array: either a reference in outId, which must be the next id, or a run of
// nulls in outNulls. left is the number of elements still open.
bool NrbfRecordReader::ElementInOrder(std::size_t left, std::int32_t& outId, std::int32_t& outNulls) {
    std::uint8_t code, count;
    outId = 0;
    outNulls = 0;
    if (!Byte(_at, code)) return false;
    switch (static_cast<RecordType>(code)) {
    case RecordType::MemberReference:
        return NextId(_at, outId);
    case RecordType::ObjectNull:
        outNulls = 1;
        break;
    case RecordType::ObjectNullMultiple256:
        if (!Byte(_at, count)) return false;
        outNulls = count;
        break;
    case RecordType::ObjectNullMultiple:
        if (!Int32(_at, outNulls)) return false;
        break;
    default:
        return false;
    }
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    // With 3 elements left, a run of 3 passes and a run of 4 does not.
    return outNulls > 0 && static_cast<std::size_t>(outNulls) <= left;
}

// Has the signature DrainDue calls through Due::read, so target must really be a vector of
// optional strings.
bool NrbfRecordReader::TextArrayDue(NrbfRecordReader& reader, std::int32_t id, void* target) {
    auto& out = *static_cast<std::vector<std::optional<std::string>>*>(target);
    constexpr std::size_t kHeader = 9; // type, id, length
    // One check covers the whole header, so the fields are then copied from fixed places: type at
    // 0, id at 1 to 4, length at 5 to 8.
    if (reader._bytes.size() - reader._at < kHeader) return false;
    const std::uint8_t* record = reader._bytes.data() + reader._at;
    std::int32_t readId, length;
    std::memcpy(&readId, record + 1, sizeof readId);
    std::memcpy(&length, record + 5, sizeof length);
    if (record[0] != Code(RecordType::ArraySingleString) || readId != id ||
        !reader._limits.ArrayRecord(length, sizeof(std::optional<std::string>)))
        return false;
    // The limits have accepted the length by now, so a refused array allocates nothing and leaves
    // _at on its first byte.
    reader._at += kHeader;
    out.resize(static_cast<std::size_t>(length));
    return reader.TextElementsInOrder(out);
}

// Most elements are short texts inline, with the next id: runs of them are taken in a tight loop and
// charged against the limits when the run ends, every 16 KB at most. Each holds its index entry and its text:
// the run's bytes and two more a text. Anything else goes through the general reading of an element.
bool NrbfRecordReader::TextElementsInOrder(std::span<std::optional<std::string>> out) {
    const std::uint8_t* bytes = _bytes.data();
    const std::size_t size = _bytes.size();
    constexpr std::size_t kHeader = 6; // type, id, a one-byte length
    constexpr std::size_t kRunAtMost = 16 << 10;
    std::size_t i = 0;
    while (i < out.size()) {
        // The run works on local copies of the position and the next id, which are written back
        // when it ends. firstText remembers where it began, to count its texts.
        const std::size_t runFrom = _at, runEnd = _at + kRunAtMost, firstText = i;
        std::size_t at = _at;
        std::int32_t nextId = _nextId;
        // size - at >= kHeader lets the type, id and length byte be read without further checks.
        // runEnd is tested before each text, so the last one may reach a little past it.
        while (i < out.size() && at <= runEnd && size - at >= kHeader &&
               bytes[at] == Code(RecordType::BinaryObjectString)) {
            std::int32_t textId;
            std::memcpy(&textId, bytes + at + 1, sizeof textId);
            std::size_t textSize = bytes[at + 5];
            // None of these is an error yet: a length of 0x80 or more needs several bytes, and the
            // general reading below takes it or finds the fault in the text.
            if (textId != nextId || textSize >= 0x80 || textSize > size - at - kHeader) break;
            std::string_view text(reinterpret_cast<const char*>(bytes + at + kHeader), textSize);
            // Checked here because this loop goes around the general reading of a text.
            if (!nrbf::IsValidUtf8(text)) return false;
            EmplaceText(out[i++], text);
            ++nextId;
            at += kHeader + textSize;
        }
        _at = at;
        _nextId = nextId;
        auto texts = static_cast<std::int64_t>(i - firstText);
        // Two texts of 3 and 5 bytes make a run of 9 + 11 = 20. Taking off 6 for each header
        // leaves the 8 bytes of text, and kIndexEntryBytes is added for each.
        if (!_limits.Hold(static_cast<std::int64_t>(at - runFrom) +
                          texts * (nrbf::kIndexEntryBytes - static_cast<std::int64_t>(kHeader))))
            return false;
        // Either the array is full or the run was only cut for charging. In the second case the
        // next turn starts a new run, with nothing for the general reading to do.
        if (i == out.size() || at > runEnd) continue;
        // Anything else: the general reading.
        if (at < size && bytes[at] == Code(RecordType::BinaryObjectString)) {
            // InlineTextInOrder expects to start just past the type byte.
            ++_at;
            if (!InlineTextInOrder(out[i++])) return false;
        } else {
            std::int32_t element, nulls;
            // A reference to an earlier string ends the in-order reading, so only null runs are
            // left. Each is held to the open elements, so i cannot pass the end; the skipped
            // elements keep the null that resize gave them.
            if (!ElementInOrder(out.size() - i, element, nulls) || element != 0) return false;
            i += static_cast<std::size_t>(nulls);
        }
    }
    return true;
}

// On success outData points at the elements inside the stream. They stand at whatever offset the
// record has, so they may be unaligned for their type. elementBytes must be the stream's size of
// type, since it alone decides how far _at moves.
bool NrbfRecordReader::PrimitiveArrayInOrder(std::int32_t id, PrimitiveType type, std::size_t elementBytes,
                                             const std::uint8_t*& outData, std::int32_t& outLength) {
    constexpr std::size_t kHeader = 10; // type, id, length, element type
    if (_bytes.size() - _at < kHeader) return false;
    const std::uint8_t* record = _bytes.data() + _at;
    std::int32_t readId;
    std::memcpy(&readId, record + 1, sizeof readId);
    std::memcpy(&outLength, record + 5, sizeof outLength);
    if (record[0] != Code(RecordType::ArraySinglePrimitive) || readId != id ||
        record[9] != static_cast<std::uint8_t>(type) || !_limits.ArrayRecord(outLength, elementBytes))
        return false;
    _at += kHeader;
    // Taken in 64 bits and compared with the bytes left before _at moves, so the view handed out
    // lies wholly inside the stream.
    std::uint64_t size = static_cast<std::uint64_t>(outLength) * elementBytes;
    if (size > _bytes.size() - _at) return false;
    outData = _bytes.data() + _at;
    _at += size;
    return true;
}

// The chain is the field order of the record. Afterwards _at stands on the first element, ready
// for ElementInOrder.
bool NrbfRecordReader::RecordArrayInOrder(std::int32_t id, std::string_view className,
                                          std::size_t elementBytes, std::int32_t& outLength) {
    std::uint8_t code, shape, elementType;
    std::int32_t readId, rank, libraryId;
    std::string_view name;
    return Byte(_at, code) && code == Code(RecordType::BinaryArray) && Int32(_at, readId) && readId == id &&
           _limits.Record() && Byte(_at, shape) &&
           shape == static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) && Int32(_at, rank) &&
           rank == 1 && Int32(_at, outLength) && _limits.ArrayLength(outLength) && Byte(_at, elementType) &&
           elementType == static_cast<std::uint8_t>(BinaryType::Class) && LengthPrefixed(_at, name) &&
           name == className && Int32(_at, libraryId) && libraryId == _libraries[0] &&
           _limits.Values(outLength, elementBytes);
}

// ---- The first pass: framing, limits and the index ----

bool NrbfRecordReader::Index() {
    if (_bytes.empty()) return Fail("empty file");
    // Record and value offsets are stored in 32 bits, so a larger stream could not be addressed.
    if (_bytes.size() > std::numeric_limits<std::uint32_t>::max()) return Fail("stream too large");
    std::uint8_t type = _bytes[_at++];
    if (type != Code(RecordType::SerializedStreamHeader))
        return Fail("not a serialization stream (first record " + Hex(type) + ")");
    std::int32_t headerId, major, minor;
    if (!Int32(_at, _rootId) || !Int32(_at, headerId) || !Int32(_at, major) || !Int32(_at, minor))
        return false;
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
        return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    if (_rootId <= 0) return Fail("bad root id " + std::to_string(_rootId));
    // A record takes at least six bytes; the game's take about twelve.
    _index.reserve(std::min<std::size_t>(_bytes.size() / 12 + 8, 1 << 16));
    _members.reserve(16);
    for (;;) {
        // Each handler leaves _at on the next type byte. References are not followed in this loop,
        // as their targets may still be to come.
        if (!Byte(_at, type)) return false;
        bool ok;
        switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
            ok = Library();
            break;
        case RecordType::ClassWithMembersAndTypes:
            ok = ClassWithMembersAndTypes();
            break;
        case RecordType::ClassWithId:
            ok = ClassWithId();
            break;
        case RecordType::BinaryObjectString:
            ok = StringRecord();
            break;
        case RecordType::ArraySinglePrimitive:
            ok = ArraySinglePrimitive();
            break;
        case RecordType::ArraySingleString:
            ok = ArraySingleString();
            break;
        case RecordType::BinaryArray:
            ok = BinaryArray();
            break;
        case RecordType::MessageEnd:
            if (_at != _bytes.size()) return Fail("data after the end record");
            // Duplicate ids are looked for only now, in one go over the finished index, and not
            // while records are read.
            return BuildIdTable();
        default:
            return Fail("unexpected record type " + Hex(type));
        }
        if (!ok) return false;
    }
}

bool NrbfRecordReader::Library() {
    std::int32_t id;
    std::string_view name; // any module name is accepted
    if (!Record(id) || !LengthPrefixed(_at, name) || !_limits.Text(name)) return false;
    // _libraries has a fixed size, so the room is checked before the write.
    if (_libraryCount == _libraries.size())
        return Fail("more than " + std::to_string(nrbf::kMaxLibraries) + " libraries");
    _libraries[_libraryCount++] = id;
    return true;
}

bool NrbfRecordReader::KnownLibrary() {
    std::int32_t libraryId;
    if (!Int32(_at, libraryId)) return false;
    // Only the first _libraryCount entries were filled from the stream; the rest must not count as
    // known ids.
    auto end = _libraries.begin() + static_cast<std::ptrdiff_t>(_libraryCount);
    if (std::find(_libraries.begin(), end, libraryId) == end)
        return Fail("unknown library id " + std::to_string(libraryId));
    return true;
}

bool NrbfRecordReader::PrimitiveTypeCode(PrimitiveType& out) {
    std::uint8_t code;
    if (!Byte(_at, code)) return false;
    if (!IsSupported(code)) return Fail("unsupported primitive type " + std::to_string(code));
    out = static_cast<PrimitiveType>(code);
    return true;
}

// The kind bytes of all members stand in one block before the details. typeAt stays at that block
// while _at runs through the details: a primitive code, or a name and library id, or nothing for
// the two string kinds.
bool NrbfRecordReader::MemberTypes(std::uint32_t first, std::int32_t count) {
    auto binaryTypes = static_cast<std::size_t>(count);
    if (binaryTypes > _bytes.size() - _at) return Fail("stream ends early");
    std::size_t typeAt = _at;
    _at += binaryTypes;
    for (std::size_t i = 0; i < binaryTypes; ++i) {
        nrbf::MemberType& type = _members[first + i].type;
        std::uint8_t binary = _bytes[typeAt + i];
        type.binary = static_cast<BinaryType>(binary);
        switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!PrimitiveTypeCode(type.primitive)) return false;
            break;
        case BinaryType::String:
        case BinaryType::StringArray:
            break;
        case BinaryType::Class: {
            std::string_view name;
            if (!LengthPrefixed(_at, name) || !_limits.Text(name) || !KnownLibrary()) return false;
            // Only arrays of class records: "Name[]".
            if (name.size() < 3 || !name.ends_with("[]") || name.find('[') != name.size() - 2)
                return Fail("unsupported class member type " + std::string(name));
            // A view into the stream without the two brackets, the form in which Member compares
            // it with the class a caller expects.
            type.elementClass = name.substr(0, name.size() - 2);
            break;
        }
        default:
            return Fail("unsupported member type " + std::to_string(binary));
        }
    }
    return true;
}

bool NrbfRecordReader::ClassWithMembersAndTypes() {
    std::int32_t id, count;
    std::string_view name;
    if (!Record(id) || !LengthPrefixed(_at, name) || !_limits.Text(name) || !Int32(_at, count)) return false;
    if (name.empty()) return Fail("class without a name");
    // Each member costs at least a name length and a type byte.
    if (count < 0 || count > nrbf::kMaxMembers || static_cast<std::size_t>(count) * 2 > _bytes.size() - _at)
        return Fail("bad member count " + std::to_string(count));
    if (!_limits.MemberList(count)) return false;
    if (_classCount == _classes.size())
        return Fail("more than " + std::to_string(nrbf::kMaxClasses) + " class member lists");
    // The class keeps an index into _members and not a pointer, since later classes append to the
    // vector and may move it.
    auto first = static_cast<std::uint32_t>(_members.size());
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view member;
        if (!LengthPrefixed(_at, member) || !_limits.Text(member)) return false;
        // Only the names of this class are compared, from first on; other classes may use the same
        // ones. kMaxMembers keeps the repeated scan short.
        for (std::uint32_t k = first; k < _members.size(); ++k)
            if (_members[k].name == member) return Fail("member " + std::string(member) + " appears twice");
        _members.push_back({member, {}});
    }
    if (!MemberTypes(first, count) || !KnownLibrary()) return false;
    ClassDecl& decl = _classes[_classCount++];
    // After the library id _at stands on the first value of this object. ObjectAt needs that
    // offset later, because the values come after a member list of varying size.
    decl = {name.data(), static_cast<std::uint32_t>(name.size()), id,
            first,       static_cast<std::uint32_t>(count),       static_cast<std::uint32_t>(_at)};
    return ClassValues(decl);
}

// The latest member list declared under the id.
const NrbfRecordReader::ClassDecl* NrbfRecordReader::FindClass(std::int32_t id) const {
    // Goes from the newest declaration back. i-- > 0 tests before it subtracts, so the unsigned
    // index ends at 0 without wrapping into the loop.
    for (std::size_t i = _classCount; i-- > 0;)
        if (_classes[i].id == id) return &_classes[i];
    return nullptr;
}

bool NrbfRecordReader::ClassWithId() {
    std::int32_t id, metadataId;
    if (!Record(id) || !Int32(_at, metadataId)) return false;
    // The member list must have come earlier in the stream: without it the length of this record's
    // values is unknown and the next record could not be found.
    const ClassDecl* decl = FindClass(metadataId);
    if (!decl) return Fail("unknown class metadata id " + std::to_string(metadataId));
    return ClassValues(*decl);
}

// Steps over the values and stores none of them; the second pass reads them again from the
// offsets. Inline strings go through StringRecord like standalone ones, so their contents are
// checked here as well.
bool NrbfRecordReader::ClassValues(const ClassDecl& decl) {
    for (std::uint32_t i = 0; i < decl.memberCount; ++i) {
        const MemberDecl& member = _members[decl.firstMember + i];
        if (member.type.binary == BinaryType::Primitive) {
            std::size_t size = SizeOf(member.type.primitive);
            if (size > _bytes.size() - _at) return Fail("stream ends early");
            _at += size;
            continue;
        }
        std::uint8_t code;
        std::int32_t ref;
        if (!Byte(_at, code)) return false;
        switch (static_cast<RecordType>(code)) {
        case RecordType::ObjectNull:
            break;
        case RecordType::MemberReference:
            // Only the id's form is checked. Whether the object exists and is of the right kind is
            // asked in Find, once a member is read.
            if (!Id(_at, ref)) return false;
            break;
        case RecordType::BinaryObjectString:
            if (member.type.binary != BinaryType::String)
                return Fail("member " + std::string(member.name) + " holds a string, not an array");
            if (!StringRecord()) return false;
            break;
        default:
            return Fail("unexpected record type " + Hex(code) + " in member " + std::string(member.name));
        }
    }
    return true;
}

bool NrbfRecordReader::ArraySinglePrimitive() {
    std::int32_t id, length;
    PrimitiveType type;
    if (!Record(id) || !Int32(_at, length) || !_limits.ArrayLength(length) || !PrimitiveTypeCode(type))
        return false;
    // The product is taken in 64 bits and held against the bytes left, so the step below cannot
    // pass the end.
    std::uint64_t size = static_cast<std::uint64_t>(length) * SizeOf(type);
    if (size > _bytes.size() - _at) return Fail("array of " + std::to_string(length) + " runs past the end");
    _at += size;
    return true;
}

// Array elements: a reference, an inline string where strings are allowed, or a run of nulls.
bool NrbfRecordReader::ArrayElements(std::int32_t length, bool stringsInline) {
    // The length is not compared with the bytes left, since one null run of a few bytes can fill a
    // large array; _limits.ArrayLength has judged it before.
    std::int32_t i = 0;
    while (i < length) {
        std::uint8_t code;
        if (!Byte(_at, code)) return false;
        std::int32_t nulls = 0;
        switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryObjectString:
            if (!stringsInline) return Fail("a string inside an array of class records");
            if (!StringRecord()) return false;
            ++i;
            continue;
        case RecordType::MemberReference: {
            std::int32_t ref;
            if (!Id(_at, ref)) return false;
            ++i;
            continue;
        }
        case RecordType::ObjectNull:
            nulls = 1;
            break;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t count;
            if (!Byte(_at, count)) return false;
            nulls = count;
            break;
        }
        case RecordType::ObjectNullMultiple:
            if (!Int32(_at, nulls)) return false;
            break;
        default:
            return Fail("unexpected record type " + Hex(code) + " in an array");
        }
        if (nulls <= 0) return Fail("null run of " + std::to_string(nulls));
        // The second pass relies on this: it adds null runs to its index without comparing them
        // with the array's length again.
        if (nulls > length - i) return Fail("null run past the end of the array");
        i += nulls;
    }
    return true;
}

bool NrbfRecordReader::ArraySingleString() {
    std::int32_t id, length;
    return Record(id) && Int32(_at, length) && _limits.ArrayLength(length) && ArrayElements(length, true);
}

bool NrbfRecordReader::BinaryArray() {
    std::int32_t id, rank, length;
    std::uint8_t shape, elementType;
    std::string_view className;
    if (!Record(id) || !Byte(_at, shape) || !Int32(_at, rank)) return false;
    // With rank 1 exactly one length follows. Another shape would have more lengths or bounds
    // there, and the fields after it would be misread.
    if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1)
        return Fail("only single-dimension arrays are supported");
    if (!Int32(_at, length) || !_limits.ArrayLength(length) || !Byte(_at, elementType)) return false;
    if (elementType != static_cast<std::uint8_t>(BinaryType::Class))
        return Fail("unsupported array element type " + std::to_string(elementType));
    if (!LengthPrefixed(_at, className) || !_limits.Text(className) || !KnownLibrary()) return false;
    if (className.empty()) return Fail("array of a class without a name");
    return ArrayElements(length, false);
}

// Ids as the reference serialiser hands them out are 1, 2, 3, ...: a table by id. Any other spread of
// ids is read through the index sorted by id.
bool NrbfRecordReader::BuildIdTable() {
    // Names the kind of the later record of the pair, told from the type byte at its offset;
    // libraries and objects share one id space.
    auto duplicate = [&](const IndexEntry& second) {
        bool library = _bytes[second.offset] == Code(RecordType::BinaryLibrary);
        return Fail(std::string(library ? "duplicate library id " : "duplicate object id ") +
                    std::to_string(second.id));
    };
    std::int32_t maxId = 0;
    for (const auto& entry : _index)
        maxId = std::max(maxId, entry.id);
    // The table may have at most about two slots per record, which bounds its memory. Ten records
    // with a highest id of 30 use it, as 30 <= 36; with a highest id of 1000 they are sorted
    // instead.
    if (static_cast<std::size_t>(maxId) <= 2 * _index.size() + 16) {
        if (!_limits.IdTable(maxId)) return false;
        // One slot more than maxId, so that an id is its own index. The table is thus never empty
        // once built, and Find tells the two forms apart by that.
        _offsetById.assign(static_cast<std::size_t>(maxId) + 1, 0); // offset 0 is the header, never a record
        for (const auto& entry : _index) {
            std::uint32_t& slot = _offsetById[static_cast<std::size_t>(entry.id)];
            if (slot != 0) return duplicate(entry);
            slot = entry.offset;
        }
        return true;
    }
    // Equal ids are ordered by offset, so the second of a pair is the one later in the stream, as
    // in the table's report. The order by id is what Find's binary search needs.
    std::sort(_index.begin(), _index.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return a.id != b.id ? a.id < b.id : a.offset < b.offset;
    });
    for (std::size_t i = 1; i < _index.size(); ++i)
        if (_index[i].id == _index[i - 1].id) return duplicate(_index[i]);
    return true;
}

// ---- The second pass: the record's members from the root ----

bool NrbfRecordReader::Find(std::int32_t id, RecordType kind, const char* kindName, std::size_t& outAt) {
    // Works for both forms of lookup; 0 stands for not found, since the header is at that offset.
    // outAt is the record's type byte, so callers step over 5 bytes to get past type and id.
    std::uint32_t offset = 0;
    if (!_offsetById.empty()) {
        if (id > 0 && static_cast<std::size_t>(id) < _offsetById.size()) offset = _offsetById[id];
    } else {
        auto found = std::lower_bound(_index.begin(), _index.end(), id,
                                      [](const IndexEntry& e, std::int32_t wanted) { return e.id < wanted; });
        if (found != _index.end() && found->id == id) offset = found->offset;
    }
    if (offset == 0) return Fail("reference to missing object " + std::to_string(id));
    std::uint8_t type = _bytes[offset];
    // Both class record types count as a class record; ObjectAt then tells them apart.
    bool isKind = type == Code(kind) ||
                  (kind == RecordType::ClassWithMembersAndTypes && type == Code(RecordType::ClassWithId));
    if (!isKind) return Fail("object " + std::to_string(id) + " is not " + kindName);
    outAt = offset;
    return true;
}

// Finds the member list and the first value. A ClassWithId at 100 has its metadata id at 105 and
// its values from 109. A record with its own member list is declared under its own id, and its
// values start where ClassWithMembersAndTypes noted.
bool NrbfRecordReader::ObjectAt(std::size_t at, std::int32_t id, Object& out) {
    std::int32_t classId = id;
    std::size_t valuesAt = 0;
    if (_bytes[at] == Code(RecordType::ClassWithId)) {
        std::size_t metadataAt = at + 5;
        if (!Int32(metadataAt, classId)) return false;
        valuesAt = metadataAt;
    }
    const ClassDecl* decl = FindClass(classId);
    if (!decl) return Fail("unknown class metadata id " + std::to_string(classId));
    // 0 means that no metadata id was read, as values cannot start at the header. The last field
    // starts the count of members taken at 0.
    out = Object{decl, valuesAt ? valuesAt : decl->valuesAt, 0};
    return true;
}

bool NrbfRecordReader::ObjectById(std::int32_t id, std::string_view className, Object& out) {
    std::size_t at;
    if (!Find(id, RecordType::ClassWithMembersAndTypes, "a class record", at) || !ObjectAt(at, id, out))
        return false;
    // An empty className accepts any class, which Root uses.
    if (!className.empty() && out.decl->Name() != className)
        return Fail("object " + std::to_string(id) + " is a " + std::string(out.decl->Name()) + ", not a " +
                    std::string(className));
    return true;
}

bool NrbfRecordReader::Root(Object& out) {
    return ObjectById(_rootId, {}, out);
}

// Checks that the next declared member has this name and type, without moving on. The read that
// follows advances object.next, so the calls go in pairs and in the order of the stream's member
// list.
bool NrbfRecordReader::Member(Object& object, std::string_view name, const nrbf::MemberType& type) {
    const ClassDecl& decl = *object.decl;
    if (object.next >= decl.memberCount || _members[decl.firstMember + object.next].name != name)
        return Fail(std::string(decl.Name()) + " has no member " + std::string(name) + " in its place");
    const nrbf::MemberType& declared = _members[decl.firstMember + object.next].type;
    if (declared == type) return true;
    // Whether the array holds what its member declares is checked first, as it is read.
    if (declared.binary == BinaryType::PrimitiveArray && type.binary == BinaryType::PrimitiveArray)
        return true;
    if (declared.binary == BinaryType::Class && type.binary == BinaryType::Class)
        return Fail(std::string(decl.Name()) + " member " + std::string(name) + " holds " +
                    std::string(declared.elementClass));
    return Fail(std::string(decl.Name()) + " member " + std::string(name) + " has another type");
}

// Called after the last member: a member that the caller did not ask for is an error and is not
// passed over.
bool NrbfRecordReader::EndOfMembers(const Object& object) {
    const ClassDecl& decl = *object.decl;
    if (object.next != decl.memberCount)
        return Fail(std::string(decl.Name()) + " has an unknown member " +
                    std::string(_members[decl.firstMember + object.next].name));
    return true;
}

// Takes a null or a reference and moves object past it; outId is 0 for null. next is advanced
// before the read, so a caller that needs the member's declaration must fetch it first. Inline
// strings are not taken here, only in the text Value.
bool NrbfRecordReader::Reference(Object& object, std::int32_t& outId) {
    ++object.next;
    std::uint8_t code;
    if (!Byte(object.at, code)) return false;
    outId = 0;
    if (code == Code(RecordType::ObjectNull)) return true;
    if (code == Code(RecordType::MemberReference)) return Id(object.at, outId);
    return Fail("unexpected record type " + Hex(code) + " in a member");
}

// At a string record just past its type byte.
bool NrbfRecordReader::InlineText(std::size_t& at, std::optional<std::string>& out) {
    std::string_view text;
    // The id was checked in the first pass and is not needed to read the text.
    at += 4; // its id
    // Asked for each copy, so a string that many members share is counted every time it is taken.
    if (!LengthPrefixed(at, text) || !_limits.TextValue(text.size())) return false;
    EmplaceText(out, text);
    return true;
}

// Reads at the string's own record, so the object's position stays just behind the reference.
bool NrbfRecordReader::TextById(std::int32_t id, std::optional<std::string>& out) {
    std::size_t at;
    if (!Find(id, RecordType::BinaryObjectString, "a string", at)) return false;
    ++at;
    return InlineText(at, out);
}

bool NrbfRecordReader::Value(Object& object, std::optional<std::string>& out) {
    // Looks at the type byte through a copy of the position. If it is not a string, Reference
    // reads the same byte again from object.at, which has not moved.
    std::size_t at = object.at;
    std::uint8_t code;
    if (!Byte(at, code)) return false;
    if (code == Code(RecordType::BinaryObjectString)) {
        // This branch does not go through Reference, so it has to advance next itself.
        ++object.next;
        if (!InlineText(at, out)) return false;
        object.at = at;
        return true;
    }
    std::int32_t id;
    if (!Reference(object, id)) return false;
    if (id == 0) {
        out.reset();
        return true;
    }
    return TextById(id, out);
}

bool NrbfRecordReader::Value(Object& object, std::vector<std::optional<std::string>>& out) {
    std::int32_t id;
    out.clear();
    if (!Reference(object, id)) return false;
    if (id == 0) return true; // a missing array reads as an empty one: the records treat both alike
    std::size_t at;
    std::int32_t length;
    if (!Find(id, RecordType::ArraySingleString, "a string array", at)) return false;
    // Steps over type and id to the length.
    at += 5;
    if (!Int32(at, length) || !_limits.Values(length, sizeof(std::optional<std::string>))) return false;
    out.resize(static_cast<std::size_t>(length));
    // A position of its own in the array's record; object.at remains behind the reference, ready
    // for the next member.
    Elements elements{at, length};
    for (std::size_t i = 0; i < out.size();) {
        if (elements.at < _bytes.size() && _bytes[elements.at] == Code(RecordType::BinaryObjectString)) {
            ++elements.at;
            if (!InlineText(elements.at, out[i++])) return false;
            continue;
        }
        std::int32_t ref, nulls;
        if (!NextElement(elements, ref, nulls)) return false;
        if (nulls) {
            // The elements are null since the clear and resize, so a run is only skipped. The
            // first pass has made sure that it ends within the array.
            i += static_cast<std::size_t>(nulls);
            continue;
        }
        if (!TextById(ref, out[i++])) return false;
    }
    return true;
}

bool NrbfRecordReader::PrimitiveArray(Object& object, PrimitiveType type, std::size_t elementBytes,
                                      const std::uint8_t*& outData, std::int32_t& outLength) {
    // Fetched before Reference, which moves object.next on to the following member.
    const MemberDecl& member = _members[object.decl->firstMember + object.next];
    auto anotherType = [&] {
        return Fail(std::string(object.decl->Name()) + " member " + std::string(member.name) +
                    " has another type");
    };
    std::int32_t id;
    outLength = 0;
    if (!Reference(object, id)) return false;
    // A null array still has to be declared with the wanted type. outLength is then 0 and outData
    // is left as it was, so the caller must go by the length.
    if (id == 0) return member.type.primitive == type || anotherType();
    std::size_t at;
    std::uint8_t code;
    if (!Find(id, RecordType::ArraySinglePrimitive, "a primitive array", at)) return false;
    at += 5;
    if (!Int32(at, outLength) || !Byte(at, code)) return false;
    // Two comparisons, in this order: the array against the stream's own declaration, then the
    // declaration against the type the caller wants. Each has its own message.
    if (code != static_cast<std::uint8_t>(member.type.primitive))
        return Fail("array " + std::to_string(id) + " has the wrong element type");
    if (member.type.primitive != type) return anotherType();
    if (static_cast<std::uint64_t>(outLength) * elementBytes > _bytes.size() - at)
        return Fail("stream ends early");
    // Points into the stream, at an offset that may be unaligned for the element type.
    outData = _bytes.data() + at;
    return _limits.Values(outLength, elementBytes);
}

// Sets out to the first element and hands over the length; the elements themselves are read with
// NextElement. A null reference gives length 0.
bool NrbfRecordReader::RecordArray(Object& object, std::string_view className, std::size_t elementBytes,
                                   Elements& out) {
    std::int32_t id;
    out = Elements{};
    if (!Reference(object, id)) return false;
    if (id == 0) return true;
    std::size_t at;
    std::string_view arrayClass;
    if (!Find(id, RecordType::BinaryArray, "an array of class records", at)) return false;
    // For a record at 100 the length is read at 110 and the class name from 115; the elements
    // start after the library id.
    at += 1 + 4 + 1 + 4; // type, id, shape, rank
    if (!Int32(at, out.length)) return false;
    at += 1; // element type
    if (!LengthPrefixed(at, arrayClass)) return false;
    at += 4; // library id
    if (arrayClass != className)
        return Fail("array " + std::to_string(id) + " holds " + std::string(arrayClass) + ", not " +
                    std::string(className));
    out.at = at;
    return _limits.Values(out.length, elementBytes);
}

// Gives either an id or a run of nulls and moves past it. Runs are not held against
// elements.length here, since ArrayElements has done so in the first pass; the caller counts the
// elements and stops at the length.
bool NrbfRecordReader::NextElement(Elements& elements, std::int32_t& outId, std::int32_t& outNulls) {
    std::uint8_t code;
    outId = 0;
    outNulls = 0;
    if (!Byte(elements.at, code)) return false;
    switch (static_cast<RecordType>(code)) {
    case RecordType::MemberReference:
        return Id(elements.at, outId);
    case RecordType::ObjectNull:
        outNulls = 1;
        return true;
    case RecordType::ObjectNullMultiple256: {
        std::uint8_t count;
        if (!Byte(elements.at, count)) return false;
        outNulls = count;
        return true;
    }
    case RecordType::ObjectNullMultiple:
        return Int32(elements.at, outNulls);
    default:
        return Fail("unexpected record type " + Hex(code) + " in an array");
    }
}

} // namespace engine
