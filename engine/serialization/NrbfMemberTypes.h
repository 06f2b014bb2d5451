#pragma once
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/RecordMembers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How each kind of record member (see RecordMembers.h) is declared in a class record's member list.
namespace engine::nrbf {

// A member's binary type and the additional type information that goes with it.
struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray only
    std::string_view elementClass;                  // Class only: the class of the array's records

    bool operator==(const MemberType&) const = default;
};

template <class T> struct PrimitiveOf;
template <> struct PrimitiveOf<std::int32_t> { static constexpr PrimitiveType kType = PrimitiveType::Int32; };
template <> struct PrimitiveOf<float> { static constexpr PrimitiveType kType = PrimitiveType::Single; };

template <class Field> struct FieldType;
template <> struct FieldType<std::optional<std::string>> {
    static constexpr MemberType kType{BinaryType::String, PrimitiveType::Int32, {}};
};
template <> struct FieldType<std::vector<std::optional<std::string>>> {
    static constexpr MemberType kType{BinaryType::StringArray, PrimitiveType::Int32, {}};
};
template <class T> struct FieldType<std::vector<T>> {
    static constexpr MemberType kType{BinaryType::PrimitiveArray, PrimitiveOf<T>::kType, {}};
};
template <RecordWithMembers Record> struct FieldType<std::vector<std::optional<Record>>> {
    static constexpr MemberType kType{BinaryType::Class, PrimitiveType::Int32, Record::kClassName};
};

template <class Record, class Field> constexpr MemberType MemberTypeOf(Field Record::*) {
    return FieldType<Field>::kType;
}

} // namespace engine::nrbf
