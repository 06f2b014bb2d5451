/*
 * Decodes a byte span into a tree of named members in two passes. Parser walks the records once,
 * from header to end record, and stores each object under its id, leaving references as plain
 * numbers because an object may be referred to before it is read. Resolver then starts at the root
 * id and copies what it reaches into an NrbfObject tree, checking kinds, class names, nesting and
 * size. Both put their first failure into the caller's error string, and Resolver reads from
 * Parser's tables, so the Parser must outlive it.
 */
#include "engine/serialization/NrbfReader.h"

#include "engine/serialization/NrbfFormat.h"

#include <bit>
#include <cstring>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Raw copies stream bytes straight into integers and floats, so a big-endian host would read each
// multi-byte value with its bytes reversed.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// Class records of plain data have a handful of members; anything near this is not one.
constexpr std::int32_t kMaxMembers = 1024;

// Decides how ClassValues reads a member and how Resolver::Member turns it into a value: a
// Primitive sits in the record itself, the other four go through an object id.
enum class MemberKind : std::uint8_t { Primitive, String, PrimitiveArray, StringArray, ObjectArray };

struct MemberType {
    MemberKind kind = MemberKind::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className; // ObjectArray: the element class
};

// The member list of a class, shared by all records declared with it. memberNames[i] and
// memberTypes[i] describe the same member, and ClassRecord::members has the same order and count.
struct ClassLayout {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

using Scalar = std::variant<bool, std::int32_t, std::int64_t, float, double>;
using PrimitiveValues = std::variant<std::vector<bool>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                                     std::vector<float>, std::vector<double>>;

// A member as read: a primitive value, or the id of the object it refers to (0 for null).
struct MemberSlot {
    std::int32_t ref = 0;
    Scalar scalar;
};

struct ClassRecord {
    // Points into Parser::_layouts, so a record must not be used once its Parser is gone.
    const ClassLayout* layout;
    std::vector<MemberSlot> members;
};
struct StringRecord {
    std::string value;
};
struct PrimitiveArrayRecord {
    PrimitiveType type;
    PrimitiveValues values;
};
// Array elements are object ids; 0 is a null element.
struct StringArrayRecord {
    std::vector<std::int32_t> elements;
};
struct ObjectArrayRecord {
    // The element class as the array itself states it, without brackets; MemberTypeInfo strips the
    // brackets from the member's declaration so that the two can be compared.
    std::string className;
    std::vector<std::int32_t> elements;
};
using Record =
    std::variant<ClassRecord, StringRecord, PrimitiveArrayRecord, StringArrayRecord, ObjectArrayRecord>;

std::string Hex(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Stands between a raw byte and the enum: a code outside these five is refused before anything
// switches on it, so SizeOf and the array readers meet only types they handle.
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

// Gives a null array reference the vector type its member declares, so a missing array holds the
// same alternative as a present one.
NrbfValue EmptyArray(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return std::vector<bool>();
    case PrimitiveType::Int32:
        return std::vector<std::int32_t>();
    case PrimitiveType::Int64:
        return std::vector<std::int64_t>();
    case PrimitiveType::Single:
        return std::vector<float>();
    case PrimitiveType::Double:
        return std::vector<double>();
    }
    return std::vector<std::int32_t>();
}

// The reference serialiser writes UTF-8 from well-formed text; anything else is damage.
bool IsValidUtf8(std::string_view s) {
    // Takes one code point per turn: the lead byte gives the number of continuation bytes and the
    // top bits, and each continuation adds six more. C3 A9 gives extra = 1 and code 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t code;
        if ((c & 0xE0) == 0xC0)
            extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, code = c & 0x07;
        else
            return false;
        // A sequence needs extra + 1 bytes from i. One cut off by the end of the text stops here,
        // before the loop below reads past it: a lone C3 at the end has 1 <= 1.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each number of extra bytes. C0 80 decodes to 0, which
        // is below 0x80, so this longer spelling is refused; so are surrogates and values above
        // 0x10FFFF, which UTF-8 may not carry.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Reads the records of a stream into tables, checking each against the bytes left; references are
// only resolved afterwards, once every object is known.
class Parser {
public:
    // Keeps a pointer into bytes and a reference to error without copying either, so both must
    // outlive the parser.
    Parser(std::span<const std::uint8_t> bytes, std::string& error)
        : _p(bytes.data()), _left(bytes.size()), _error(error) {}

    // Each handler starts just past the record's type byte and must leave _p on the next one,
    // since the loop has no other way to find where a record begins. After false, error is set and
    // the tables are only partly filled.
    bool Parse() {
        std::uint8_t type;
        if (_left == 0) return Fail("empty file");
        Byte(type);
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            return Fail("not a serialization stream (first record " + Hex(type) + ")");
        std::int32_t headerId, major, minor;
        if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
        if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
            return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        // Only the range is checked here; whether the root exists and is a class record shows when
        // Resolver::Root looks it up.
        if (rootId <= 0) return Fail("bad root id " + std::to_string(rootId));
        for (;;) {
            if (!Byte(type)) return false;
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
            case RecordType::BinaryObjectString: {
                std::int32_t id;
                ok = String(id);
                break;
            }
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
                if (_left != 0) return Fail("data after the end record");
                return true;
            default:
                return Fail("unexpected record type " + Hex(type));
            }
            if (!ok) return false;
        }
    }

    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, Record> records;

private:
    // Keeps the first message and returns false, so callers can return its result directly. It
    // relies on error being empty at the start, which Read sees to.
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // The size is compared with _left before anything moves, so a failed read leaves the position
    // as it was. memcpy is needed because values stand at any offset in the stream, aligned or
    // not.
    bool Raw(void* out, std::size_t size) {
        if (size > _left) return Fail("stream ends early");
        std::memcpy(out, _p, size);
        _p += size;
        _left -= size;
        return true;
    }
    bool Byte(std::uint8_t& out) { return Raw(&out, 1); }
    bool Int32(std::int32_t& out) { return Raw(&out, sizeof out); }

    // Ids must be positive, which leaves 0 free to mean null in member slots and array elements.
    bool Id(std::int32_t& out) {
        if (!Int32(out)) return false;
        if (out <= 0) return Fail("bad object id " + std::to_string(out));
        return true;
    }

    // A length-prefixed string: a 7-bit variable length of at most five bytes, then UTF-8.
    bool LengthPrefixed(std::string& out) {
        // Each byte adds seven bits, lowest first, and its top bit says that another follows: AC
        // 02 gives 0x2C | (2 << 7) = 300.
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!Byte(b)) return false;
            // The fifth byte adds bits 28 to 30, so a limit of 0x07 keeps the length below 2^31. A
            // set continuation bit is also above 0x07, so the loop ends here at the latest.
            if (i == 4 && b > 0x07) return Fail("over-long string length");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Checked before assign, so a wrong length cannot make the string allocate more than the
        // input holds.
        if (length > _left) return Fail("string length " + std::to_string(length) + " runs past the end");
        out.assign(reinterpret_cast<const char*>(_p), length);
        _p += length;
        _left -= length;
        if (!IsValidUtf8(out)) return Fail("string is not UTF-8");
        return true;
    }

    // Null elements count towards the total, and so do arrays that nothing refers to. The total is
    // 64-bit and grows by at most 2^20 a call, so it cannot overflow before the limit stops it.
    bool ArrayLength(std::int32_t& length) {
        if (!Int32(length)) return false;
        if (length < 0 || length > NrbfReader::kMaxArrayLength)
            return Fail("bad array length " + std::to_string(length));
        _elements += length;
        if (_elements > NrbfReader::kMaxTotalElements) return Fail("too many array elements");
        return true;
    }

    // Libraries and objects share one id space, so both tables are asked. A record is registered
    // after its contents are read, so strings written inline in it enter the table before it does.
    bool Register(std::int32_t id, Record record) {
        if (_libraries.count(id) || !records.emplace(id, std::move(record)).second)
            return Fail("duplicate object id " + std::to_string(id));
        return true;
    }

    bool KnownLibrary() {
        std::int32_t libraryId;
        if (!Int32(libraryId)) return false;
        if (!_libraries.count(libraryId)) return Fail("unknown library id " + std::to_string(libraryId));
        return true;
    }

    bool Library() {
        std::int32_t id;
        std::string name; // any module name is accepted
        if (!Id(id) || !LengthPrefixed(name)) return false;
        if (records.count(id) || !_libraries.insert(id).second)
            return Fail("duplicate library id " + std::to_string(id));
        return true;
    }

    bool PrimitiveTypeCode(PrimitiveType& out) {
        std::uint8_t code;
        if (!Byte(code)) return false;
        if (!IsSupported(code)) return Fail("unsupported primitive type " + std::to_string(code));
        out = static_cast<PrimitiveType>(code);
        return true;
    }

    // The stream gives the kind bytes of all members in one block, then the details of those that
    // need them, in the same order. For an Int32, a string and a class array that is three bytes,
    // then a primitive code, nothing for the string, then a name and a library id.
    bool MemberTypeInfo(std::int32_t count, std::vector<MemberType>& types) {
        std::vector<std::uint8_t> binaryTypes(static_cast<std::size_t>(count));
        // With no members data() may be null, which memcpy does not accept even for zero bytes.
        if (count > 0 && !Raw(binaryTypes.data(), binaryTypes.size())) return false;
        types.resize(binaryTypes.size());
        for (std::size_t i = 0; i < binaryTypes.size(); ++i) {
            MemberType& type = types[i];
            switch (static_cast<BinaryType>(binaryTypes[i])) {
            case BinaryType::Primitive:
                type.kind = MemberKind::Primitive;
                if (!PrimitiveTypeCode(type.primitive)) return false;
                break;
            case BinaryType::String:
                type.kind = MemberKind::String;
                break;
            case BinaryType::StringArray:
                type.kind = MemberKind::StringArray;
                break;
            case BinaryType::PrimitiveArray:
                type.kind = MemberKind::PrimitiveArray;
                if (!PrimitiveTypeCode(type.primitive)) return false;
                break;
            case BinaryType::Class: {
                std::string name;
                if (!LengthPrefixed(name) || !KnownLibrary()) return false;
                // Only arrays of class records: "Name[]".
                if (name.size() < 3 || !name.ends_with("[]") || name.find('[') != name.size() - 2)
                    return Fail("unsupported class member type " + name);
                type.kind = MemberKind::ObjectArray;
                // Foo[] becomes Foo. Foo[][] has been refused above, because its first bracket is
                // at 3 and not at 7 - 2 = 5.
                type.className = name.substr(0, name.size() - 2);
                break;
            }
            default:
                return Fail("unsupported member type " + std::to_string(binaryTypes[i]));
            }
        }
        return true;
    }

    bool ClassWithMembersAndTypes() {
        std::int32_t id, count;
        ClassLayout layout;
        if (!Id(id) || !LengthPrefixed(layout.name) || !Int32(count)) return false;
        if (layout.name.empty()) return Fail("class without a name");
        // Each member costs at least a name length and a type byte.
        if (count < 0 || count > kMaxMembers || static_cast<std::size_t>(count) * 2 > _left)
            return Fail("bad member count " + std::to_string(count));
        std::unordered_set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name;
            if (!LengthPrefixed(name)) return false;
            if (!seen.insert(name).second) return Fail("member " + name + " appears twice");
            layout.memberNames.push_back(std::move(name));
        }
        if (!MemberTypeInfo(count, layout.memberTypes) || !KnownLibrary()) return false;
        // Asked before the layout is stored, as _layoutById would otherwise replace the layout of
        // an earlier class with the same id.
        if (records.count(id)) return Fail("duplicate object id " + std::to_string(id));
        _layouts.push_back(std::move(layout));
        // The id serves twice, as the object's own and as the metadata id by which later
        // ClassWithId records reuse this layout.
        _layoutById[id] = &_layouts.back();
        return ClassValues(id, _layouts.back());
    }

    // A further object of a class already declared: its own id, then the id of the object that
    // carried the member list. That object must come earlier in the stream, since the values
    // cannot be split into members without the list.
    bool ClassWithId() {
        std::int32_t id, metadataId;
        if (!Id(id) || !Int32(metadataId)) return false;
        auto layout = _layoutById.find(metadataId);
        if (layout == _layoutById.end())
            return Fail("unknown class metadata id " + std::to_string(metadataId));
        return ClassValues(id, *layout->second);
    }

    // Reads one value per member in layout order. An inline string is registered as an object and
    // only its id goes into the slot, so the Resolver treats it like a reference. What a reference
    // points at is not checked here, since it may come later in the stream.
    bool ClassValues(std::int32_t id, const ClassLayout& layout) {
        ClassRecord record{&layout, std::vector<MemberSlot>(layout.memberTypes.size())};
        for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) {
            const MemberType& type = layout.memberTypes[i];
            MemberSlot& slot = record.members[i];
            if (type.kind == MemberKind::Primitive) {
                if (!Primitive(type.primitive, slot.scalar)) return false;
                continue;
            }
            std::uint8_t code;
            if (!Byte(code)) return false;
            switch (static_cast<RecordType>(code)) {
            case RecordType::ObjectNull:
                break;
            case RecordType::MemberReference:
                if (!Id(slot.ref)) return false;
                break;
            case RecordType::BinaryObjectString:
                if (type.kind != MemberKind::String)
                    return Fail("member " + layout.memberNames[i] + " holds a string, not an array");
                if (!String(slot.ref)) return false;
                break;
            default:
                return Fail("unexpected record type " + Hex(code) + " in member " + layout.memberNames[i]);
            }
        }
        return Register(id, std::move(record));
    }

    bool Primitive(PrimitiveType type, Scalar& out) {
        switch (type) {
        case PrimitiveType::Boolean: {
            std::uint8_t b;
            if (!Byte(b)) return false;
            // Any non-zero byte reads as true, here and in Boolean arrays.
            out = b != 0;
            return true;
        }
        case PrimitiveType::Int32:
            return RawValue<std::int32_t>(out);
        case PrimitiveType::Int64:
            return RawValue<std::int64_t>(out);
        case PrimitiveType::Single:
            return RawValue<float>(out);
        case PrimitiveType::Double:
            return RawValue<double>(out);
        }
        return Fail("unsupported primitive type");
    }

    template <class T> bool RawValue(Scalar& out) {
        T v;
        if (!Raw(&v, sizeof v)) return false;
        out = v;
        return true;
    }

    // Reads what follows a string's type byte, wherever the string stands, and hands back its id
    // for the container to store.
    bool String(std::int32_t& id) {
        StringRecord record;
        if (!Id(id) || !LengthPrefixed(record.value)) return false;
        return Register(id, std::move(record));
    }

    // The caller must have checked that length elements fit in the bytes left: the Boolean branch
    // reads from _p without asking again.
    template <class T> bool PrimitiveElements(std::int32_t length, PrimitiveValues& out) {
        std::vector<T> values(static_cast<std::size_t>(length));
        // std::vector<bool> offers no plain array to copy into, so its elements are set one by
        // one; the other types are copied as a block.
        if constexpr (std::is_same_v<T, bool>) {
            for (std::int32_t i = 0; i < length; ++i)
                values[i] = _p[i] != 0;
            _p += length;
            _left -= static_cast<std::size_t>(length);
        } else if (length > 0 && !Raw(values.data(), values.size() * sizeof(T))) {
            return false;
        }
        out = std::move(values);
        return true;
    }

    bool ArraySinglePrimitive() {
        std::int32_t id, length;
        PrimitiveArrayRecord record;
        if (!Id(id) || !ArrayLength(length) || !PrimitiveTypeCode(record.type)) return false;
        // Checked before a vector is sized, so the allocation is backed by bytes really present.
        // The product is taken in 64 bits; at the length limit, 2^20 doubles make 2^23 bytes.
        if (static_cast<std::uint64_t>(length) * SizeOf(record.type) > _left)
            return Fail("array of " + std::to_string(length) + " runs past the end");
        bool ok = false;
        switch (record.type) {
        case PrimitiveType::Boolean:
            ok = PrimitiveElements<bool>(length, record.values);
            break;
        case PrimitiveType::Int32:
            ok = PrimitiveElements<std::int32_t>(length, record.values);
            break;
        case PrimitiveType::Int64:
            ok = PrimitiveElements<std::int64_t>(length, record.values);
            break;
        case PrimitiveType::Single:
            ok = PrimitiveElements<float>(length, record.values);
            break;
        case PrimitiveType::Double:
            ok = PrimitiveElements<double>(length, record.values);
            break;
        }
        return ok && Register(id, std::move(record));
    }

    // Array elements: a reference, an inline string where strings are allowed, or a run of nulls.
    bool Elements(std::int32_t length, bool stringsInline, std::vector<std::int32_t>& elements) {
        // All elements start as null, so a null run only has to move i. The length is not compared
        // with the bytes left, since a few bytes can stand for many nulls; ArrayLength bounds it
        // instead.
        elements.assign(static_cast<std::size_t>(length), 0);
        std::int32_t i = 0;
        while (i < length) {
            std::uint8_t code;
            if (!Byte(code)) return false;
            std::int32_t nulls = 0;
            switch (static_cast<RecordType>(code)) {
            case RecordType::BinaryObjectString:
                if (!stringsInline) return Fail("a string inside an array of class records");
                if (!String(elements[i])) return false;
                ++i;
                continue;
            case RecordType::MemberReference:
                if (!Id(elements[i])) return false;
                ++i;
                continue;
            case RecordType::ObjectNull:
                nulls = 1;
                break;
            case RecordType::ObjectNullMultiple256: {
                std::uint8_t count;
                if (!Byte(count)) return false;
                nulls = count;
                break;
            }
            case RecordType::ObjectNullMultiple:
                if (!Int32(nulls)) return false;
                break;
            default:
                return Fail("unexpected record type " + Hex(code) + " in an array");
            }
            // A run has to move forward: zero would add nothing, and a negative count would move i
            // back over elements already read.
            if (nulls <= 0) return Fail("null run of " + std::to_string(nulls));
            // Written as a subtraction because i + nulls could overflow. With length 5 and one
            // element read, a run of 4 fits and ends the loop, while a run of 5 is refused.
            if (nulls > length - i) return Fail("null run past the end of the array");
            i += nulls; // the elements are already null
        }
        return true;
    }

    bool ArraySingleString() {
        std::int32_t id, length;
        StringArrayRecord record;
        if (!Id(id) || !ArrayLength(length) || !Elements(length, true, record.elements)) return false;
        return Register(id, std::move(record));
    }

    // Takes only the one-dimensional form, in which a single length follows the rank. Other shapes
    // put further lengths or bounds there, which would be misread as the element type.
    bool BinaryArray() {
        std::int32_t id, rank, length;
        std::uint8_t shape, elementType;
        ObjectArrayRecord record;
        if (!Id(id) || !Byte(shape) || !Int32(rank)) return false;
        if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1)
            return Fail("only single-dimension arrays are supported");
        if (!ArrayLength(length) || !Byte(elementType)) return false;
        if (elementType != static_cast<std::uint8_t>(BinaryType::Class))
            return Fail("unsupported array element type " + std::to_string(elementType));
        if (!LengthPrefixed(record.className) || !KnownLibrary()) return false;
        if (record.className.empty()) return Fail("array of a class without a name");
        if (!Elements(length, false, record.elements)) return false;
        return Register(id, std::move(record));
    }

    // _p and _left move together, so _p + _left stays the end of the input.
    const std::uint8_t* _p;
    std::size_t _left;
    std::string& _error;
    std::int64_t _elements = 0;
    std::unordered_set<std::int32_t> _libraries;
    std::deque<ClassLayout> _layouts; // stable addresses for the records that use them
    std::unordered_map<std::int32_t, const ClassLayout*> _layoutById;
};

// Builds the tree from the root, checking that each reference exists and is of the kind its member
// declares; shared strings (and any shared object) are copied out, within a size budget.
class Resolver {
public:
    // Keeps references to the parser's records and to the error string, so it can be used only
    // while both live.
    Resolver(const Parser& parser, std::string& error) : _records(parser.records), _error(error) {}

    // The empty expected class accepts any root, since the caller judges its class from the
    // result.
    std::optional<NrbfObject> Root(std::int32_t rootId) {
        NrbfObject root;
        if (!Object(rootId, {}, root, 0)) return std::nullopt;
        return root;
    }

private:
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // Counts what the tree holds: its bytes, and its array elements against the same limit the parser
    // puts on a stream, so that whatever is read can be written and read again.
    bool Charge(std::size_t bytes, std::int64_t elements = 0) {
        // A shared object is charged at every reference, because it is copied each time. Without
        // this, records that each refer twice to the next would double the tree at every level.
        _size += static_cast<std::int64_t>(bytes);
        _elements += elements;
        if (_size > NrbfReader::kMaxTreeSize || _elements > NrbfReader::kMaxTotalElements)
            return Fail("stream expands past the size limit");
        return true;
    }

    // Null means failure with the message already set; kind is the wording for it. Callers deal
    // with id 0 beforehand, as a null reference has no record and would be reported as missing.
    template <class R> const R* Find(std::int32_t id, const char* kind) {
        auto found = _records.find(id);
        if (found == _records.end()) {
            Fail("reference to missing object " + std::to_string(id));
            return nullptr;
        }
        const R* record = std::get_if<R>(&found->second);
        if (!record) Fail("object " + std::to_string(id) + " is not " + kind);
        return record;
    }

    bool Text(std::int32_t id, NrbfText& out) {
        // Null and empty stay apart: a null reference resets out, while an empty string sets it to
        // a text of length 0.
        if (id == 0) {
            out.reset();
            return true;
        }
        const auto* record = Find<StringRecord>(id, "a string");
        if (!record || !Charge(record->value.size())) return false;
        out = record->value;
        return true;
    }

    // Copies one class record and, through Member, all it refers to. Only elements of object
    // arrays nest, so depth grows by one there; the root has depth 0, and 32 is still accepted.
    bool Object(std::int32_t id, std::string_view expectedClass, NrbfObject& out, int depth) {
        if (depth > NrbfReader::kMaxDepth) return Fail("objects nested too deeply");
        const auto* record = Find<ClassRecord>(id, "a class record");
        if (!record) return false;
        const ClassLayout& layout = *record->layout;
        if (!expectedClass.empty() && layout.name != expectedClass)
            return Fail("object " + std::to_string(id) + " is a " + layout.name + ", not a " +
                        std::string(expectedClass));
        // _open holds the ids from the root down to this object, and only meeting one of those is
        // a cycle. An object shared by two siblings was popped after the first and is simply
        // copied again.
        for (std::int32_t open : _open)
            if (open == id) return Fail("reference cycle at object " + std::to_string(id));
        // Covers the object and its member slots; texts and arrays are charged where they are
        // copied.
        if (!Charge(sizeof(NrbfObject) + layout.memberTypes.size() * sizeof(NrbfMember))) return false;
        // Popped only on success: a failure runs straight up to Root, which gives up the whole
        // tree.
        _open.push_back(id);
        out.className = layout.name;
        out.members.reserve(layout.memberTypes.size());
        for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) {
            NrbfValue value;
            if (!Member(layout.memberTypes[i], record->members[i], value, depth)) return false;
            out.members.push_back(NrbfMember{layout.memberNames[i], std::move(value)});
        }
        _open.pop_back();
        return true;
    }

    bool Member(const MemberType& type, const MemberSlot& slot, NrbfValue& out, int depth) {
        switch (type.kind) {
        case MemberKind::Primitive:
            std::visit([&](auto v) { out = v; }, slot.scalar);
            return true;
        case MemberKind::String: {
            NrbfText text;
            if (!Text(slot.ref, text)) return false;
            out = std::move(text);
            return true;
        }
        case MemberKind::PrimitiveArray: {
            if (slot.ref == 0) {
                // A missing array reads as an empty one: the records treat both alike.
                out = EmptyArray(type.primitive);
                return true;
            }
            const auto* record = Find<PrimitiveArrayRecord>(slot.ref, "a primitive array");
            if (!record) return false;
            // The member's declaration and the array stand in different records and can disagree,
            // so the array's own element type is compared as well.
            if (record->type != type.primitive)
                return Fail("array " + std::to_string(slot.ref) + " has the wrong element type");
            return std::visit(
                [&](const auto& values) {
                    using Element = typename std::decay_t<decltype(values)>::value_type;
                    if (!Charge(values.size() * sizeof(Element), static_cast<std::int64_t>(values.size())))
                        return false;
                    out = values;
                    return true;
                },
                record->values);
        }
        case MemberKind::StringArray: {
            std::vector<NrbfText> texts;
            if (slot.ref != 0) {
                const auto* record = Find<StringArrayRecord>(slot.ref, "a string array");
                if (!record) return false;
                std::size_t length = record->elements.size();
                // Pays for the slots before they are allocated; the characters are charged text by
                // text in Text.
                if (!Charge(length * sizeof(NrbfText), static_cast<std::int64_t>(length))) return false;
                texts.resize(length);
                for (std::size_t i = 0; i < texts.size(); ++i)
                    if (!Text(record->elements[i], texts[i])) return false;
            }
            out = std::move(texts);
            return true;
        }
        case MemberKind::ObjectArray: {
            NrbfObjectArray array{type.className, {}};
            if (slot.ref != 0) {
                const auto* record = Find<ObjectArrayRecord>(slot.ref, "an array of class records");
                if (!record) return false;
                // The array's class is compared here and each element's again in Object, since the
                // array only states a class and its ids may refer to something else.
                if (record->className != type.className)
                    return Fail("array " + std::to_string(slot.ref) + " holds " + record->className +
                                ", not " + type.className);
                std::size_t length = record->elements.size();
                if (!Charge(length * sizeof(std::unique_ptr<NrbfObject>), static_cast<std::int64_t>(length)))
                    return false;
                array.elements.resize(length);
                for (std::size_t i = 0; i < length; ++i) {
                    std::int32_t id = record->elements[i];
                    // A null element stays a null pointer and keeps its place, so indices in the
                    // tree match those in the stream.
                    if (id == 0) continue;
                    array.elements[i] = std::make_unique<NrbfObject>();
                    if (!Object(id, type.className, *array.elements[i], depth + 1)) return false;
                }
            }
            out = std::move(array);
            return true;
        }
        }
        return Fail("unsupported member type");
    }

    const std::unordered_map<std::int32_t, Record>& _records;
    std::string& _error;
    std::int64_t _size = 0;
    std::int64_t _elements = 0;
    std::vector<std::int32_t> _open;
};

} // namespace

// error is cleared first because Fail does not replace a message already there, and an old one
// would hide the new cause. parser is a local, which keeps its tables alive while the Resolver
// copies from them.
std::optional<NrbfObject> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    Parser parser(bytes, error);
    if (!parser.Parse()) return std::nullopt;
    return Resolver(parser, error).Root(parser.rootId);
}

std::optional<NrbfObject> NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    std::string error;
    return Read(bytes, error);
}

} // namespace engine
