#pragma once
#include "engine/serialization/NrbfValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Reads one binary object stream (MS-NRBF) into an object tree, taking only what the format's reference
// serialiser writes for plain records: class records whose members are primitives, strings and
// single-dimension arrays of primitives, strings or class records. The input is treated as hostile:
// every length and count is checked against the bytes left, and the result is only generic data —
// nothing is created from a type name found in the stream; callers match class names and member layouts.
class NrbfReader {
public:
    // The most elements one array may declare, and all arrays of one stream together.
    static constexpr std::int32_t kMaxArrayLength = 1 << 20;
    static constexpr std::int64_t kMaxTotalElements = 1 << 22;
    // The most memory (in bytes, roughly) the tree may take once shared objects are copied out.
    static constexpr std::int64_t kMaxTreeSize = 64 << 20;
    static constexpr int kMaxDepth = 32;

    // Null when the bytes are not one whole, consistent stream; error then says why.
    static std::optional<NrbfObject> Read(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<NrbfObject> Read(std::span<const std::uint8_t> bytes);
};

} // namespace engine
