// Feeds arbitrary bytes to the save-file reader. Besides not crashing, its one-pass reading must agree with
// the reading through the index, and whatever reads must write back to a stream that reads to the same thing.

#include "engine/serialization/NrbfRecordReader.h"
#include "game/frame/SaveRecordCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    std::string error, indexedError;
    auto record = game::SaveRecordCodec::Decode(bytes, error);
    // The one-pass reading of streams in the writer's layout must agree with the reading by index.
    auto indexed = engine::NrbfRecordReader::ReadByIndex<game::PlayerItemsInventoryData, game::GardenSaveData,
                                                         game::GardenPlantsData, game::PlayerSkinSaveData>(
        bytes, indexedError);
    if (record.has_value() != indexed.has_value() || error != indexedError) __builtin_trap();
    if (!record) return 0;
    if (game::SaveRecordCodec::Encode(*record, error) !=
        game::SaveRecordCodec::Encode(*indexed, indexedError))
        __builtin_trap();
    auto written = game::SaveRecordCodec::Encode(*record, error);
    // Shared objects are written out as copies, which can take a stream just past the limits.
    if (!written) return 0;
    auto again = game::SaveRecordCodec::Decode(*written, error);
    if (!again || game::SaveRecordCodec::Encode(*again, error) != written) __builtin_trap();
    return 0;
}
