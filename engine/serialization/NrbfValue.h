#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct NrbfObject;

// A text that may be missing: a null string in the stream.
using NrbfText = std::optional<std::string>;

// A single-dimension array of class records, all of one class; a null element is an empty pointer.
struct NrbfObjectArray {
    std::string className;
    std::vector<std::unique_ptr<NrbfObject>> elements;
};

// One member's value. The alternative is also the member's type in the stream: scalars are primitive
// members, a text is a string member, vectors are single-dimension arrays of primitives or strings.
using NrbfValue = std::variant<bool, std::int32_t, std::int64_t, float, double, NrbfText, std::vector<bool>,
                               std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                               std::vector<double>, std::vector<NrbfText>, NrbfObjectArray>;

struct NrbfMember {
    std::string name;
    NrbfValue value;
};

// A class record: its class name and its members in stream order.
struct NrbfObject {
    std::string className;
    std::vector<NrbfMember> members;

    NrbfObject() = default;
    explicit NrbfObject(std::string name) : className(std::move(name)) {}

    void Add(std::string name, NrbfValue value);
    const NrbfValue* Find(std::string_view name) const;
};

} // namespace engine
