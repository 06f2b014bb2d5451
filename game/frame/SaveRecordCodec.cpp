/*
 * Connects the save records to the engine's binary record writer and reader. Each Encode overload
 * ends in the same Write call, which takes the concrete record type; Decode offers the reader the
 * list of record classes and gets back a variant holding the one it read.
 */
#include "game/frame/SaveRecordCodec.h"

#include "engine/serialization/NrbfRecordReader.h"
#include "engine/serialization/NrbfRecordWriter.h"

namespace game {

using engine::NrbfRecordWriter;

std::optional<std::vector<std::uint8_t>>
SaveRecordCodec::Encode(const SaveRecord& record, std::string& outError, std::string_view moduleName) {
    // The generic lambda is compiled for each alternative of SaveRecord, so Write has to accept
    // them all.
    return std::visit([&](const auto& r) { return NrbfRecordWriter::Write(r, moduleName, outError); },
                      record);
}

// Taking the concrete type spares the caller a SaveRecord, which would copy the record's arrays.
std::optional<std::vector<std::uint8_t>> SaveRecordCodec::Encode(const PlayerItemsInventoryData& record,
                                                                 std::string& outError,
                                                                 std::string_view moduleName) {
    return NrbfRecordWriter::Write(record, moduleName, outError);
}

std::optional<std::vector<std::uint8_t>>
SaveRecordCodec::Encode(const GardenSaveData& record, std::string& outError, std::string_view moduleName) {
    return NrbfRecordWriter::Write(record, moduleName, outError);
}

std::optional<std::vector<std::uint8_t>> SaveRecordCodec::Encode(const PlayerSkinSaveData& record,
                                                                 std::string& outError,
                                                                 std::string_view moduleName) {
    return NrbfRecordWriter::Write(record, moduleName, outError);
}

std::optional<SaveRecord> SaveRecordCodec::Decode(std::span<const std::uint8_t> bytes,
                                                  std::string& outError) {
    // A class added to SaveRecord has to be listed here too before its files can be decoded.
    return engine::NrbfRecordReader::Read<PlayerItemsInventoryData, GardenSaveData, GardenPlantsData,
                                          PlayerSkinSaveData>(bytes, outError);
}

std::string_view SaveRecordCodec::ClassName(const SaveRecord& record) {
    // decay_t strips the const reference to reach the static name. The view points at a constant,
    // so it outlives the record.
    return std::visit([](const auto& r) { return std::decay_t<decltype(r)>::kClassName; }, record);
}

} // namespace game
