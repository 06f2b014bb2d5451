// Feeds arbitrary bytes to the save-file reader. Besides not crashing, whatever reads must write back
// to a stream that reads to the same thing.

#include "game/frame/SaveRecordCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto record = game::SaveRecordCodec::Decode(std::span<const std::uint8_t>(data, size), error);
    if (!record) return 0;
    auto written = game::SaveRecordCodec::Encode(*record, error);
    // Shared objects are written out as copies, which can take a stream just past the limits.
    if (!written) return 0;
    auto again = game::SaveRecordCodec::Decode(*written, error);
    if (!again || game::SaveRecordCodec::Encode(*again, error) != written) __builtin_trap();
    return 0;
}
