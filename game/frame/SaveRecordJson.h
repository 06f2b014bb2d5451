#pragma once
#include "game/frame/SaveRecordCodec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The save records as JSON, for inspecting and hand-editing save files: one object with "type" (the
// record's class) and then the fields by name in field order; missing texts are null; floats are the
// shortest text that reads back to the same value, non-finite ones the strings "NaN", "Infinity" and
// "-Infinity".
class SaveRecordJson {
public:
    // Longer text is refused before it is parsed.
    static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

    // Indented text ending in a newline.
    static std::string ToJson(const SaveRecord& record);
    // Strict: every field present, nothing unknown, every value of its field's type and range.
    static std::optional<SaveRecord> FromJson(std::string_view text, std::string& error);
};

} // namespace game
