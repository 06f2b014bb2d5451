#pragma once
#include <concepts>
#include <cstdint>
#include <string_view>

namespace engine {

// A record is a plain struct that names its class and lists its members once, in file order:
//
//     struct Row {
//         std::vector<float> heights;
//         static constexpr std::string_view kClassName = "Row";
//         template <class Visit> static void Members(Visit&& visit) { visit("heights", &Row::heights); }
//     };
//
// Every codec walks that one list (visit gets the member's name and a pointer to it). The binary stream
// (NrbfRecordReader, NrbfRecordWriter) takes as members a text (std::optional<std::string>, null when
// missing), arrays of texts, of 32-bit integers or floats, and arrays of records of one class (an empty
// std::optional is a null element).
template <class T>
concept RecordWithMembers = requires {
    { T::kClassName } -> std::convertible_to<std::string_view>;
};

template <RecordWithMembers Record> std::int32_t MemberCount() {
    std::int32_t count = 0;
    Record::Members([&](std::string_view, auto) { ++count; });
    return count;
}

} // namespace engine
