/*
 * Flattens an object tree into one byte stream, breadth first. Write emits the header and the
 * root, then drains a first-in, first-out queue: arrays and their element objects appear first as
 * references with fresh ids, and their records follow later under those ids. One counter numbers
 * objects, arrays, texts and the library, so the order of NewId calls shapes the bytes as much as
 * the order of writes. The first record of a class spells out its layout, and later objects with
 * the same layout point back to it. The queue holds plain pointers into the tree, which must stay
 * unchanged until Write returns.
 */
#include "engine/serialization/NrbfWriter.h"

#include "engine/serialization/NrbfFormat.h"

#include <bit>
#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Raw copies numbers straight from memory, so the host's byte order has to match the stream's.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// What a member's binary type says, derived from the value's alternative.
struct MemberTypeCode {
    BinaryType binaryType;
    // Means something only for Primitive and PrimitiveArray; for the other types it is a filler
    // that WriteClassHeader does not write.
    PrimitiveType primitive;
};

struct PrimitiveCode {
    // Types not named here fall through to Double, so a new scalar in NrbfValue needs its own
    // branch.
    template <class T> static constexpr PrimitiveType Of() {
        if constexpr (std::is_same_v<T, bool>)
            return PrimitiveType::Boolean;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return PrimitiveType::Int32;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return PrimitiveType::Int64;
        else if constexpr (std::is_same_v<T, float>)
            return PrimitiveType::Single;
        else
            return PrimitiveType::Double;
    }
};

template <class T> struct IsVector : std::false_type {};
// Also matches a vector of texts, so code that treats texts differently must test for that type
// first, as TypeOf and WriteArray do.
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };

MemberTypeCode TypeOf(const NrbfValue& value) {
    return std::visit(
        [](const auto& v) -> MemberTypeCode {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, NrbfText>)
                return {BinaryType::String, PrimitiveType::Int32};
            else if constexpr (std::is_same_v<V, std::vector<NrbfText>>)
                return {BinaryType::StringArray, PrimitiveType::Int32};
            else if constexpr (std::is_same_v<V, NrbfObjectArray>)
                return {BinaryType::Class, PrimitiveType::Int32};
            else if constexpr (IsVector<V>::value)
                return {BinaryType::PrimitiveArray, PrimitiveCode::Of<typename IsVector<V>::Element>()};
            else
                return {BinaryType::Primitive, PrimitiveCode::Of<V>()};
        },
        value);
}

// The layout a class record describes; later objects of the class point back to it.
struct Layout {
    // Id of the object whose record spelled the layout out; ClassWithId records refer to it.
    std::int32_t metadataId;
    std::vector<std::string> names;
    // Each member's variant index, which stands for its type.
    std::vector<std::size_t> kinds;
    // Element class for object arrays, empty for other members; runs parallel to names.
    std::vector<std::string> classNames;
};

// Names, order and types must all match, because a ClassWithId record repeats none of them. If a
// member changes from int32 (index 1) to int64 (index 2), the reader would take the wrong number
// of bytes, so the object gets a full header instead.
bool SameLayout(const Layout& layout, const NrbfObject& object) {
    if (layout.names.size() != object.members.size()) return false;
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        const auto& member = object.members[i];
        if (layout.names[i] != member.name || layout.kinds[i] != member.value.index()) return false;
        // All object arrays share one variant index, yet the header names their element class, so
        // that name has to be compared as well.
        const auto* array = std::get_if<NrbfObjectArray>(&member.value);
        if (array && layout.classNames[i] != array->className) return false;
    }
    return true;
}

class StreamWriter {
public:
    explicit StreamWriter(std::string_view libraryName) : _libraryName(libraryName) {}

    // Meant for one call per writer: ids, layouts and the library id are not reset, and the buffer
    // is moved out at the end.
    std::vector<std::uint8_t> Write(const NrbfObject& root) {
        // The root takes id 1, since the header has to name it before its record exists.
        std::int32_t rootId = NewId();
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(nrbf::kHeaderId);
        Int32(nrbf::kMajorVersion);
        Int32(nrbf::kMinorVersion);
        WriteObject(rootId, root);
        // Referenced objects follow in the order their references were written.
        while (!_pending.empty()) {
            Pending next = _pending.front();
            _pending.pop_front();
            if (next.object)
                WriteObject(next.id, *next.object);
            else
                WriteArray(next.id, *next.array);
        }
        Byte(RecordType::MessageEnd);
        return std::move(_bytes);
    }

private:
    struct Pending {
        std::int32_t id;
        // Exactly one of object and array is set; Write picks the record kind by testing object.
        const NrbfObject* object;
        const NrbfValue* array;
    };

    std::int32_t NewId() { return _nextId++; }

    void Byte(std::uint8_t b) { _bytes.push_back(b); }
    void Byte(RecordType r) { Byte(static_cast<std::uint8_t>(r)); }
    void Byte(BinaryType t) { Byte(static_cast<std::uint8_t>(t)); }
    void Byte(PrimitiveType t) { Byte(static_cast<std::uint8_t>(t)); }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        _bytes.insert(_bytes.end(), p, p + size);
    }
    void Int32(std::int32_t v) { Raw(&v, sizeof v); }
    // The length counts bytes and goes out in groups of seven bits, lowest first, with the high
    // bit set while more follow. A length of 300 gives 0xAC (44 plus the flag) and then 0x02. The
    // loop tests at its end so that an empty text still writes its single zero length byte.
    void String(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            Byte(b);
        } while (length);
        Raw(s.data(), s.size());
    }
    template <class T> void Primitive(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            Byte(v ? 1 : 0);
        else
            Raw(&v, sizeof v);
    }

    // The first call writes a whole library record as a side effect, so it must happen between
    // records. WriteObject calls it before its own first byte; by the time ClassTypeInfo asks in
    // the middle of a record, the id exists and nothing extra is written.
    std::int32_t LibraryId() {
        if (_libraryId == 0) {
            _libraryId = NewId();
            Byte(RecordType::BinaryLibrary);
            Int32(_libraryId);
            String(_libraryName);
        }
        return _libraryId;
    }

    void ClassTypeInfo(std::string_view className) {
        String(className);
        Int32(LibraryId());
    }

    void WriteObject(std::int32_t id, const NrbfObject& object) {
        std::int32_t libraryId = LibraryId();
        auto known = _layouts.find(object.className);
        // A class name alone is not enough to reuse a header, because two objects of one class may
        // hold different members.
        if (known != _layouts.end() && SameLayout(known->second, object)) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second.metadataId);
        } else {
            WriteClassHeader(id, object, libraryId);
        }
        // Values follow either kind of header in member order, without names or type codes, so
        // they can be read only through the layout.
        for (const auto& member : object.members)
            WriteMemberValue(member.value);
    }

    void WriteClassHeader(std::int32_t id, const NrbfObject& object, std::int32_t libraryId) {
        Layout layout{id, {}, {}, {}};
        Byte(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(object.className);
        Int32(static_cast<std::int32_t>(object.members.size()));
        for (const auto& member : object.members) {
            String(member.name);
            layout.names.push_back(member.name);
            layout.kinds.push_back(member.value.index());
            const auto* array = std::get_if<NrbfObjectArray>(&member.value);
            layout.classNames.push_back(array ? array->className : std::string());
        }
        // Names, type codes and extra type details form three separate groups, hence three passes
        // over the members. A text member adds nothing to the third group.
        for (const auto& member : object.members)
            Byte(TypeOf(member.value).binaryType);
        for (const auto& member : object.members) {
            MemberTypeCode code = TypeOf(member.value);
            if (code.binaryType == BinaryType::Primitive || code.binaryType == BinaryType::PrimitiveArray)
                Byte(code.primitive);
            else if (code.binaryType == BinaryType::Class)
                ClassTypeInfo(std::get<NrbfObjectArray>(member.value).className + "[]");
        }
        Int32(libraryId);
        // Only the latest layout of a class is kept. Objects with layouts A, B, A therefore write
        // three full headers, and each later reference points to the most recent one.
        _layouts.insert_or_assign(object.className, std::move(layout));
    }

    void WriteMemberValue(const NrbfValue& value) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, NrbfText>) {
                    WriteText(v);
                } else if constexpr (std::is_same_v<V, NrbfObjectArray> || IsVector<V>::value) {
                    // The id is taken now and the array record is written when the queue reaches
                    // it. An empty array is handled the same way and yields a record of length
                    // zero, not a null.
                    std::int32_t arrayId = NewId();
                    Byte(RecordType::MemberReference);
                    Int32(arrayId);
                    _pending.push_back({arrayId, nullptr, &value});
                } else {
                    Primitive(v);
                }
            },
            value);
    }

    // A null takes no id. Each present text takes a new one, even when it is empty or equals an
    // earlier text.
    void WriteText(const NrbfText& text) {
        if (!text) {
            Byte(RecordType::ObjectNull);
            return;
        }
        Byte(RecordType::BinaryObjectString);
        Int32(NewId());
        String(*text);
    }

    // Expects a count of at least one; Elements checks this before calling. One null costs one
    // byte, 2 to 255 cost two (record type and count), and from 256 on the count no longer fits a
    // byte and takes a full Int32, five bytes in all.
    void NullRun(std::int32_t count) {
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    // Writes elements, folding each run of nulls into one record.
    template <class Range, class IsNull, class WriteElement>
    void Elements(const Range& elements, IsNull isNull, WriteElement writeElement) {
        // For null, null, "a", null this writes a run of two, the text and a single null. The run
        // must be flushed before the element, or the reader would place the element too early.
        std::int32_t nulls = 0;
        for (const auto& element : elements) {
            if (isNull(element)) {
                ++nulls;
                continue;
            }
            if (nulls) NullRun(nulls);
            nulls = 0;
            writeElement(element);
        }
        // Nulls at the end have no following element to flush them.
        if (nulls) NullRun(nulls);
    }

    void WriteArray(std::int32_t id, const NrbfValue& value) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::vector<NrbfText>>) {
                    Byte(RecordType::ArraySingleString);
                    Int32(id);
                    Int32(static_cast<std::int32_t>(v.size()));
                    Elements(
                        v, [](const NrbfText& t) { return !t.has_value(); },
                        [&](const NrbfText& t) { WriteText(t); });
                } else if constexpr (std::is_same_v<V, NrbfObjectArray>) {
                    Byte(RecordType::BinaryArray);
                    Int32(id);
                    Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
                    // The rank: one dimension, so exactly one length follows.
                    Int32(1);
                    Int32(static_cast<std::int32_t>(v.elements.size()));
                    Byte(BinaryType::Class);
                    ClassTypeInfo(v.className);
                    Elements(
                        v.elements, [](const auto& e) { return e == nullptr; },
                        [&](const auto& e) {
                            // Ids are handed out in element order, nulls taking none. The objects
                            // are queued behind everything already waiting, so they come after
                            // this whole array.
                            std::int32_t objectId = NewId();
                            Byte(RecordType::MemberReference);
                            Int32(objectId);
                            _pending.push_back({objectId, e.get(), nullptr});
                        });
                } else if constexpr (IsVector<V>::value) {
                    Byte(RecordType::ArraySinglePrimitive);
                    Int32(id);
                    Int32(static_cast<std::int32_t>(v.size()));
                    Byte(PrimitiveCode::Of<typename IsVector<V>::Element>());
                    // The cast fixes the type to the element type, whatever iterating a vector of
                    // bool yields, so that Primitive takes its one-byte branch.
                    for (const auto& element : v)
                        Primitive(static_cast<typename IsVector<V>::Element>(element));
                }
            },
            value);
    }

    std::string_view _libraryName;
    std::vector<std::uint8_t> _bytes;
    // Starts at 1, which leaves 0 free to mean that no library record has been written.
    std::int32_t _nextId = 1;
    std::int32_t _libraryId = 0;
    std::unordered_map<std::string, Layout> _layouts;
    std::deque<Pending> _pending;
};

} // namespace

// A new writer for each call makes ids start at 1 again and keeps layouts from leaking between
// streams.
std::vector<std::uint8_t> NrbfWriter::Write(const NrbfObject& root, std::string_view libraryName) {
    return StreamWriter(libraryName).Write(root);
}

} // namespace engine
