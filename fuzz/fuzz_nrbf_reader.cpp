// Feeds arbitrary bytes to the save-file reader. Besides not crashing, whatever reads must write back
// to a stream that reads to the same thing.

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/frame/SaveRecordCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    std::string error;

    if (auto root = engine::NrbfReader::Read(bytes, error)) {
        auto written = engine::NrbfWriter::Write(*root, "Fuzz");
        auto again = engine::NrbfReader::Read(written, error);
        if (!again || engine::NrbfWriter::Write(*again, "Fuzz") != written) __builtin_trap();
    }

    if (auto record = game::SaveRecordCodec::Decode(bytes, error)) {
        auto written = game::SaveRecordCodec::Encode(*record);
        auto again = game::SaveRecordCodec::Decode(written, error);
        if (!again || game::SaveRecordCodec::Encode(*again) != written) __builtin_trap();
    }
    return 0;
}
