#pragma once
#include "engine/serialization/NrbfLimits.h"
#include "engine/serialization/NrbfMemberTypes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Reads one binary object stream (MS-NRBF) straight into a record (see RecordMembers.h), taking only
// what the format's reference serialiser writes for plain records. The input is treated as hostile. A first
// pass checks the whole stream's framing (every length and count against the bytes left, the limits of
// NrbfLimits.h, ids, libraries of any name) and indexes its objects by id; the second walks the record's
// member list from the root, checking each member's name and declared type, following each reference to an
// object of the kind the member needs. Nothing is created from a type name found in the stream: a stream
// maps to a record only by its class name and member layout.
class NrbfRecordReader {
public:
    // The root object as whichever of the record classes has its class name; null (with the reason in
    // outError) when the bytes are not one whole, consistent stream of one of them. A stream laid out
    // exactly as NrbfRecordWriter (and the reference serialiser) lays it out is read in one pass, in stream
    // order; any other, and any fault, is read through the index, which also gives the reason.
    template <class... Records>
    static std::optional<std::variant<Records...>> Read(std::span<const std::uint8_t> bytes,
                                                        std::string& outError) {
        {
            NrbfRecordReader inOrder(bytes, outError);
            std::optional<std::variant<Records...>> result;
            if (inOrder.ReadInOrder(result)) return result;
        }
        return ReadByIndex<Records...>(bytes, outError);
    }

    // The same, always through the index of objects: the reading that decides what is accepted and why
    // not. Tests and the fuzz target hold the one-pass reading against it.
    template <class... Records>
    static std::optional<std::variant<Records...>> ReadByIndex(std::span<const std::uint8_t> bytes,
                                                               std::string& outError) {
        NrbfRecordReader reader(bytes, outError);
        Object root;
        if (!reader.Index() || !reader.Root(root)) return std::nullopt;
        std::optional<std::variant<Records...>> result;
        bool known =
            ((reader.ClassName(root) == Records::kClassName && reader.ReadRoot<Records>(root, result)) ||
             ...);
        if (!known && !reader._limits.Failed())
            reader._limits.Fail("unknown record class " + std::string(reader.ClassName(root)));
        return result;
    }

private:
    // What the first pass keeps: string views point into the stream's bytes.
    struct IndexEntry {
        std::int32_t id;
        std::uint32_t offset; // of the record's type byte
    };
    struct MemberDecl {
        std::string_view name;
        nrbf::MemberType type;
    };
    // Plain members only, so that the reader's table of them costs nothing to set up.
    struct ClassDecl {
        const char* nameData;
        std::uint32_t nameSize;
        std::int32_t id;
        std::uint32_t firstMember;
        std::uint32_t memberCount;
        std::uint32_t valuesAt; // where the declaring record's values start

        std::string_view Name() const { return {nameData, nameSize}; }
    };
    // A class record being read: its member list and where its next value is.
    struct Object {
        const ClassDecl* decl = nullptr;
        std::size_t at = 0;
        std::uint32_t next = 0;
    };
    // The elements of an array being read.
    struct Elements {
        std::size_t at = 0;
        std::int32_t length = 0;
    };

    NrbfRecordReader(std::span<const std::uint8_t> bytes, std::string& outError);

    template <class Record, class Variant> bool ReadRoot(Object& root, std::optional<Variant>& out) {
        Record record;
        if (ReadObject(root, record)) out.emplace(std::in_place_type<Record>, std::move(record));
        return true;
    }

    template <class Record> bool ReadObject(Object& object, Record& out) {
        bool ok = true;
        Record::Members([&](std::string_view name, auto member) {
            ok = ok && Member(object, name, nrbf::MemberTypeOf(member)) && Value(object, out.*member);
        });
        return ok && EndOfMembers(object);
    }

    bool Value(Object& object, std::optional<std::string>& out);
    bool Value(Object& object, std::vector<std::optional<std::string>>& out);
    template <class T> bool Value(Object& object, std::vector<T>& out) {
        const std::uint8_t* data = nullptr;
        std::int32_t length = 0;
        if (!PrimitiveArray(object, nrbf::PrimitiveOf<T>::kType, sizeof(T), data, length)) return false;
        out.resize(static_cast<std::size_t>(length));
        if (length) std::memcpy(out.data(), data, out.size() * sizeof(T));
        return true;
    }
    template <RecordWithMembers Record> bool Value(Object& object, std::vector<std::optional<Record>>& out) {
        Elements elements;
        if (!RecordArray(object, Record::kClassName, sizeof(std::optional<Record>), elements)) return false;
        out.clear();
        out.resize(static_cast<std::size_t>(elements.length));
        for (std::size_t i = 0; i < out.size();) {
            std::int32_t id = 0, nulls = 0;
            if (!NextElement(elements, id, nulls)) return false;
            if (nulls) {
                i += static_cast<std::size_t>(nulls);
                continue;
            }
            Object element;
            if (!ObjectById(id, Record::kClassName, element) || !ReadObject(element, out[i].emplace()))
                return false;
            ++i;
        }
        return true;
    }

    // ---- Reading in stream order ----
    // Each id must be the next one handed out, as the writer hands them out; each object must come when
    // its reference falls due, in the order the references came; texts are inline. Any mismatch stops it.
    using ReadDue = bool (*)(NrbfRecordReader&, std::int32_t id, void* target);
    struct Due {
        Due(std::int32_t dueId, ReadDue dueRead, void* dueTarget)
            : id(dueId), read(dueRead), target(dueTarget) {}
        std::int32_t id;
        ReadDue read;
        void* target;
    };

    template <class... Records> bool ReadInOrder(std::optional<std::variant<Records...>>& out) {
        std::string_view className;
        if (!BeginInOrder(className)) return false;
        return ((className == Records::kClassName && RootInOrder<Records>(out)) || ...) && EndInOrder();
    }

    template <class Record, class Variant> bool RootInOrder(std::optional<Variant>& out) {
        Record record;
        if (!ObjectInOrder(1, record) || !DrainDue()) return false;
        out.emplace(std::in_place_type<Record>, std::move(record));
        return true;
    }

    template <RecordWithMembers Record> bool ObjectInOrder(std::int32_t id, Record& out) {
        bool firstOfClass = false;
        if (!ClassInOrder(id, Record::kClassName, MemberCount<Record>(), firstOfClass)) return false;
        bool ok = true;
        if (firstOfClass) {
            Record::Members([&](std::string_view name, auto) { ok = ok && MemberNameInOrder(name); });
            Record::Members([&](std::string_view, auto member) {
                ok = ok && MemberBinaryTypeInOrder(nrbf::MemberTypeOf(member));
            });
            Record::Members([&](std::string_view, auto member) {
                ok = ok && MemberTypeInfoInOrder(nrbf::MemberTypeOf(member));
            });
            ok = ok && EndMemberListInOrder(Record::kClassName, id);
        }
        Record::Members([&](std::string_view, auto member) { ok = ok && InOrder(out.*member); });
        return ok;
    }

    bool InOrder(std::optional<std::string>& out);
    bool InOrder(std::vector<std::optional<std::string>>& out) { return DueReference(&TextArrayDue, &out); }
    template <class T> bool InOrder(std::vector<T>& out) { return DueReference(&PrimitiveArrayDue<T>, &out); }
    template <RecordWithMembers Record> bool InOrder(std::vector<std::optional<Record>>& out) {
        return DueReference(&RecordArrayDue<Record>, &out);
    }

    static bool TextArrayDue(NrbfRecordReader& reader, std::int32_t id, void* target);
    template <class T>
    static bool PrimitiveArrayDue(NrbfRecordReader& reader, std::int32_t id, void* target) {
        auto& out = *static_cast<std::vector<T>*>(target);
        const std::uint8_t* data = nullptr;
        std::int32_t length = 0;
        if (!reader.PrimitiveArrayInOrder(id, nrbf::PrimitiveOf<T>::kType, sizeof(T), data, length))
            return false;
        out.resize(static_cast<std::size_t>(length));
        if (length) std::memcpy(out.data(), data, out.size() * sizeof(T));
        return true;
    }
    template <RecordWithMembers Record>
    static bool RecordArrayDue(NrbfRecordReader& reader, std::int32_t id, void* target) {
        auto& out = *static_cast<std::vector<std::optional<Record>>*>(target);
        std::int32_t length = 0;
        if (!reader.RecordArrayInOrder(id, Record::kClassName, sizeof(std::optional<Record>), length))
            return false;
        out.resize(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < out.size();) {
            std::int32_t element = 0, nulls = 0;
            if (!reader.ElementInOrder(out.size() - i, element, nulls)) return false;
            if (nulls) {
                i += static_cast<std::size_t>(nulls);
                continue;
            }
            reader._due.emplace_back(element, &ObjectDue<Record>, &out[i++].emplace());
        }
        return true;
    }
    template <RecordWithMembers Record>
    static bool ObjectDue(NrbfRecordReader& reader, std::int32_t id, void* target) {
        return reader.ObjectInOrder(id, *static_cast<Record*>(target));
    }

    bool BeginInOrder(std::string_view& outRootClass);
    bool EndInOrder();
    bool NextId(std::size_t& at, std::int32_t& outId) { return Int32(at, outId) && outId == _nextId++; }
    bool ClassInOrder(std::int32_t id, std::string_view className, std::int32_t memberCount, bool& outFirst);
    bool MemberNameInOrder(std::string_view name);
    bool MemberBinaryTypeInOrder(const nrbf::MemberType& type);
    bool MemberTypeInfoInOrder(const nrbf::MemberType& type);
    bool EndMemberListInOrder(std::string_view className, std::int32_t id);
    bool InlineTextInOrder(std::optional<std::string>& out);
    bool TextElementsInOrder(std::span<std::optional<std::string>> out);
    // A null member leaves the record's field empty, as it is in a new record.
    bool DueReference(ReadDue read, void* target) {
        std::uint8_t code;
        std::int32_t id;
        if (!Byte(_at, code)) return false;
        if (code == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)) return true;
        if (code != static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) || !NextId(_at, id))
            return false;
        // Built in place: a copy of a whole entry from the stack would wait on its separate stores.
        _due.emplace_back(id, read, target);
        return true;
    }
    bool DrainDue();
    bool PrimitiveArrayInOrder(std::int32_t id, nrbf::PrimitiveType type, std::size_t elementBytes,
                               const std::uint8_t*& outData, std::int32_t& outLength);
    bool RecordArrayInOrder(std::int32_t id, std::string_view className, std::size_t elementBytes,
                            std::int32_t& outLength);
    bool ElementInOrder(std::size_t left, std::int32_t& outId, std::int32_t& outNulls);

    // The first pass.
    bool Index();
    // Called just after a record's type byte: reads its id and indexes it.
    bool Record(std::int32_t& outId) {
        auto offset = static_cast<std::uint32_t>(_at - 1);
        if (!Id(_at, outId) || !_limits.Record()) return false;
        _index.push_back({outId, offset});
        return true;
    }
    bool Library();
    bool MemberTypes(std::uint32_t first, std::int32_t count);
    bool ClassWithMembersAndTypes();
    bool ClassWithId();
    const ClassDecl* FindClass(std::int32_t id) const;
    bool ClassValues(const ClassDecl& decl);
    bool StringRecord() {
        std::int32_t id;
        std::string_view text;
        return Record(id) && LengthPrefixed(_at, text) && _limits.Text(text);
    }
    bool ArraySinglePrimitive();
    bool ArrayElements(std::int32_t length, bool stringsInline);
    bool ArraySingleString();
    bool BinaryArray();
    bool KnownLibrary();
    bool PrimitiveTypeCode(nrbf::PrimitiveType& out);
    bool BuildIdTable();

    // The second pass.
    bool Root(Object& out);
    std::string_view ClassName(const Object& object) const { return object.decl->Name(); }
    bool Member(Object& object, std::string_view name, const nrbf::MemberType& type);
    bool EndOfMembers(const Object& object);
    // The object an array member refers to, 0 when the member is null.
    bool Reference(Object& object, std::int32_t& outId);
    bool Find(std::int32_t id, nrbf::RecordType kind, const char* kindName, std::size_t& outAt);
    bool ObjectAt(std::size_t at, std::int32_t id, Object& out);
    bool ObjectById(std::int32_t id, std::string_view className, Object& out);
    bool TextById(std::int32_t id, std::optional<std::string>& out);
    bool InlineText(std::size_t& at, std::optional<std::string>& out);
    bool PrimitiveArray(Object& object, nrbf::PrimitiveType type, std::size_t elementBytes,
                        const std::uint8_t*& outData, std::int32_t& outLength);
    bool RecordArray(Object& object, std::string_view className, std::size_t elementBytes, Elements& out);
    bool NextElement(Elements& elements, std::int32_t& outId, std::int32_t& outNulls);

    // Reading at a position, each checked against the bytes left.
    bool Byte(std::size_t& at, std::uint8_t& out) {
        if (at >= _bytes.size()) {
            EndsEarly();
            return false;
        }
        out = _bytes[at++];
        return true;
    }
    bool Int32(std::size_t& at, std::int32_t& out) {
        if (_bytes.size() - at < sizeof out) {
            EndsEarly();
            return false;
        }
        std::memcpy(&out, _bytes.data() + at, sizeof out);
        at += sizeof out;
        return true;
    }
    bool Id(std::size_t& at, std::int32_t& out) {
        if (!Int32(at, out)) return false;
        if (out > 0) return true;
        BadId(out);
        return false;
    }
    // A length-prefixed string: a 7-bit variable length of at most five bytes, then UTF-8 (checked by
    // the first pass). Names and texts are short: their length is one byte.
    bool LengthPrefixed(std::size_t& at, std::string_view& out) {
        if (at < _bytes.size() && _bytes[at] < 0x80 && _bytes[at] < _bytes.size() - at) {
            out = std::string_view(reinterpret_cast<const char*>(_bytes.data() + at + 1), _bytes[at]);
            at += 1 + out.size();
            return true;
        }
        return LongLengthPrefixed(at, out);
    }
    bool LongLengthPrefixed(std::size_t& at, std::string_view& out);
    void EndsEarly();
    void BadId(std::int32_t id);
    bool Fail(std::string reason) { return _limits.Fail(std::move(reason)); }

    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0; // the first pass's position
    nrbf::StreamLimits _limits;
    std::int32_t _rootId = 0;
    std::vector<IndexEntry> _index;
    std::vector<std::uint32_t> _offsetById; // when ids are dense; else _index is sorted by id
    std::vector<MemberDecl> _members;
    // Few, and capped: kept in place.
    std::array<ClassDecl, nrbf::kMaxClasses> _classes;
    std::size_t _classCount = 0;
    std::array<std::int32_t, nrbf::kMaxLibraries> _libraries;
    std::size_t _libraryCount = 0;
    // Reading in stream order: the next id to be handed out and the objects whose references came.
    std::int32_t _nextId = 1;
    std::vector<Due> _due;
    std::size_t _nextDue = 0;
};

} // namespace engine
