#pragma once
#include "engine/serialization/NrbfValue.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Writes an object tree as one binary object stream (MS-NRBF), record for record in the order the
// format's reference serialiser uses, so files stay readable by it and byte-comparable with its output.
class NrbfWriter {
public:
    // Every class is placed in the one library named libraryName (a module's full display name).
    // Texts are always written inline; the tree holds no shared objects.
    static std::vector<std::uint8_t> Write(const NrbfObject& root, std::string_view libraryName);
};

} // namespace engine
