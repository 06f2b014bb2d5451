#pragma once
#include "engine/serialization/NrbfLimits.h"
#include "engine/serialization/NrbfMemberTypes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes a record (see RecordMembers.h) as one binary object stream (MS-NRBF), straight from its
// members into one buffer, record for record in the order the format's reference serialiser uses, so files
// stay readable by it and byte-comparable with its output. Every class is placed in the one library named
// libraryName (a module's full display name); texts are always written inline.
class NrbfRecordWriter {
public:
    // Null, with the reason in outError, when NrbfRecordReader would refuse the stream (see NrbfLimits.h).
    template <class Record>
    static std::optional<std::vector<std::uint8_t>> Write(const Record& record, std::string_view libraryName,
                                                          std::string& outError) {
        NrbfRecordWriter writer(libraryName, outError, SizeAtMost(record) + libraryName.size());
        writer.WriteObject(writer.Begin(), record);
        return writer.Finish();
    }

private:
    // Objects a reference points to are written after the object that refers to them, in the order the
    // references were written.
    using WriteLater = void (*)(NrbfRecordWriter&, std::int32_t id, const void* value);
    struct Deferred {
        std::int32_t id;
        WriteLater write;
        const void* value;
    };

    NrbfRecordWriter(std::string_view libraryName, std::string& outError, std::size_t capacity);

    // Bytes a record takes in the stream at most (besides the library name), so one buffer holds it.
    template <RecordWithMembers Record> static std::size_t SizeAtMost(const Record& record) {
        std::size_t size = 64 + Record::kClassName.size();
        Record::Members([&](std::string_view name, auto member) {
            size += 16 + name.size() + SizeAtMost(record.*member);
        });
        return size;
    }
    static std::size_t SizeAtMost(const std::optional<std::string>& text) {
        return text ? 10 + text->size() : 1;
    }
    static std::size_t SizeAtMost(const std::vector<std::optional<std::string>>& texts) {
        std::size_t size = 16;
        for (const auto& text : texts)
            size += SizeAtMost(text);
        return size;
    }
    template <class T> static std::size_t SizeAtMost(const std::vector<T>& values) {
        return 16 + values.size() * sizeof(T);
    }
    template <RecordWithMembers Record>
    static std::size_t SizeAtMost(const std::vector<std::optional<Record>>& records) {
        std::size_t size = 32 + Record::kClassName.size();
        for (const auto& record : records)
            size += record ? 5 + SizeAtMost(*record) : 1;
        return size;
    }

    std::int32_t Begin();
    std::optional<std::vector<std::uint8_t>> Finish();
    void Defer(WriteLater write, const void* value);

    // False for a later object of a class already written: its record points to the first one's members.
    bool BeginObject(std::int32_t id, std::string_view className, std::int32_t memberCount);
    void MemberName(std::string_view name);
    void MemberBinaryType(const nrbf::MemberType& type);
    void MemberTypeInfo(const nrbf::MemberType& type);
    void EndMemberList(std::string_view className, std::int32_t id);

    void Value(const std::optional<std::string>& text) { Text(text); }
    void Value(const std::vector<std::optional<std::string>>& texts) { Defer(&TextArray, &texts); }
    template <class T> void Value(const std::vector<T>& values) { Defer(&PrimitiveArray<T>, &values); }
    template <RecordWithMembers Record> void Value(const std::vector<std::optional<Record>>& records) {
        Defer(&RecordArray<Record>, &records);
    }

    template <class Record> void WriteObject(std::int32_t id, const Record& record) {
        if (BeginObject(id, Record::kClassName, MemberCount<Record>())) {
            Record::Members([&](std::string_view name, auto) { MemberName(name); });
            Record::Members(
                [&](std::string_view, auto member) { MemberBinaryType(nrbf::MemberTypeOf(member)); });
            Record::Members(
                [&](std::string_view, auto member) { MemberTypeInfo(nrbf::MemberTypeOf(member)); });
            EndMemberList(Record::kClassName, id);
        }
        Record::Members([&](std::string_view, auto member) { Value(record.*member); });
    }

    static void TextArray(NrbfRecordWriter& writer, std::int32_t id, const void* value);
    template <class T>
    static void PrimitiveArray(NrbfRecordWriter& writer, std::int32_t id, const void* value) {
        const auto& values = *static_cast<const std::vector<T>*>(value);
        writer.PrimitiveArray(id, nrbf::PrimitiveOf<T>::kType, values.data(), values.size(), sizeof(T));
    }
    template <class Record>
    static void RecordArray(NrbfRecordWriter& writer, std::int32_t id, const void* value) {
        const auto& records = *static_cast<const std::vector<std::optional<Record>>*>(value);
        if (!writer.BeginRecordArray(id, Record::kClassName, records.size(), sizeof(std::optional<Record>)))
            return;
        std::int32_t nulls = 0;
        for (const auto& record : records) {
            if (!record) {
                ++nulls;
                continue;
            }
            writer.NullRun(nulls);
            nulls = 0;
            writer.Defer(&Object<Record>, &*record);
        }
        writer.NullRun(nulls);
    }
    template <class Record> static void Object(NrbfRecordWriter& writer, std::int32_t id, const void* value) {
        writer.WriteObject(id, *static_cast<const Record*>(value));
    }

    void Text(const std::optional<std::string>& text);
    void PrimitiveArray(std::int32_t id, nrbf::PrimitiveType type, const void* data, std::size_t count,
                        std::size_t elementBytes);
    bool BeginRecordArray(std::int32_t id, std::string_view className, std::size_t count,
                          std::size_t elementBytes);
    void NullRun(std::int32_t count);
    bool Array(std::size_t count, std::size_t elementBytes, std::int32_t& outLength);

    // The buffer is kept at its capacity and filled up to _size; it only shrinks to _size at the end.
    void Ensure(std::size_t size) {
        if (_bytes.size() - _size < size) Grow(size);
    }
    void Grow(std::size_t size);
    void Byte(std::uint8_t b) {
        Ensure(1);
        _bytes[_size++] = b;
    }
    void Int32(std::int32_t v) { Raw(&v, sizeof v); }
    void Raw(const void* data, std::size_t size) {
        Ensure(size);
        if (size) std::memcpy(_bytes.data() + _size, data, size);
        _size += size;
    }
    void LengthPrefixed(std::string_view s);
    std::int32_t LibraryId();

    std::string_view _libraryName;
    std::vector<std::uint8_t> _bytes;
    std::size_t _size = 0;
    nrbf::StreamLimits _limits;
    // What the reader will hold for the records' values once it has indexed the stream.
    std::int64_t _valueBytes = 0;
    std::int64_t _valueElements = 0;
    std::int32_t _nextId = 1;
    std::int32_t _libraryId = 0;
    std::vector<Deferred> _deferred;
    std::size_t _nextDeferred = 0;
    // The classes whose member lists are written, with the ids of the objects that carry them.
    struct WrittenClass {
        std::string_view name;
        std::int32_t metadataId;
    };
    std::vector<WrittenClass> _classes;
};

} // namespace engine
