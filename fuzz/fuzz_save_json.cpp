// Feeds arbitrary text to garden-save's JSON reading. Besides not crashing, whatever reads must print as
// JSON that reads to the same record, and, when the stream limits allow it, write a save file that reads
// back to it.

#include "game/frame/SaveRecordCodec.h"
#include "game/frame/SaveRecordJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto record =
        game::SaveRecordJson::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!record) return 0;
    // Texts compare rather than records: NaN is not equal to itself.
    std::string json = game::SaveRecordJson::ToJson(*record);
    auto again = game::SaveRecordJson::FromJson(json, error);
    if (!again || game::SaveRecordJson::ToJson(*again) != json) __builtin_trap();
    auto bytes = game::SaveRecordCodec::Encode(*record, error);
    if (!bytes) return 0;
    auto decoded = game::SaveRecordCodec::Decode(*bytes, error);
    if (!decoded || game::SaveRecordJson::ToJson(*decoded) != json) __builtin_trap();
    return 0;
}
