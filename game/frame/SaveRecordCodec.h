#pragma once
#include "game/frame/GardenPlantsData.h"
#include "game/frame/GardenSaveData.h"
#include "game/frame/PlayerItemsInventoryData.h"
#include "game/frame/PlayerSkinSaveData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// Any record a save file can hold.
using SaveRecord =
    std::variant<PlayerItemsInventoryData, GardenSaveData, GardenPlantsData, PlayerSkinSaveData>;

// The module the record classes are declared in, as written into every file's library record.
inline constexpr std::string_view kSaveModuleName =
    "Garden, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Turns save records into binary object streams and back. Reading maps a stream to a record only by its
// class name and member layout; files written under any module name are read.
class SaveRecordCodec {
public:
    // Null, with the reason in outError, for a record the reader would refuse (an array or the whole
    // record past the stream limits, a text that is not UTF-8): such a file could never be loaded.
    static std::optional<std::vector<std::uint8_t>> Encode(const SaveRecord& record, std::string& outError,
                                                           std::string_view moduleName = kSaveModuleName);
    static std::optional<std::vector<std::uint8_t>> Encode(const PlayerItemsInventoryData& record,
                                                           std::string& outError,
                                                           std::string_view moduleName = kSaveModuleName);
    static std::optional<std::vector<std::uint8_t>> Encode(const GardenSaveData& record,
                                                           std::string& outError,
                                                           std::string_view moduleName = kSaveModuleName);
    static std::optional<std::vector<std::uint8_t>> Encode(const PlayerSkinSaveData& record,
                                                           std::string& outError,
                                                           std::string_view moduleName = kSaveModuleName);

    // Null when the bytes are not a whole stream of one of the record classes; outError then says why.
    static std::optional<SaveRecord> Decode(std::span<const std::uint8_t> bytes, std::string& outError);

    static std::string_view ClassName(const SaveRecord& record);
};

} // namespace game
