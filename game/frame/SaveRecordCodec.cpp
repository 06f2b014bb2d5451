#include "game/frame/SaveRecordCodec.h"

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace game {
namespace {

using engine::NrbfObject;
using engine::NrbfObjectArray;

constexpr std::string_view kInventoryClass = "PlayerItemsInventoryData";
constexpr std::string_view kGardenClass = "GardenSaveData";
constexpr std::string_view kPlantsClass = "GardenPlantsData";
constexpr std::string_view kSkinClass = "PlayerSkinSaveData";

NrbfObject ToObject(const PlayerItemsInventoryData& r) {
    NrbfObject o{std::string(kInventoryClass)};
    o.Add("plantItemsNames", r.plantItemsNames);
    o.Add("plantItemsWeight", r.plantItemsWeight);
    o.Add("plantItemsCost", r.plantItemsCost);
    o.Add("seedItemsNames", r.seedItemsNames);
    o.Add("seedItemsAmount", r.seedItemsAmount);
    return o;
}

NrbfObject ToObject(const GardenPlantsData& r) {
    NrbfObject o{std::string(kPlantsClass)};
    o.Add("PlantNames", r.PlantNames);
    o.Add("PlantXPosition", r.PlantXPosition);
    o.Add("PlantYPosition", r.PlantYPosition);
    o.Add("PlantZPosition", r.PlantZPosition);
    o.Add("PlantGrowProgress", r.PlantGrowProgress);
    return o;
}

NrbfObject ToObject(const GardenSaveData& r) {
    NrbfObject o{std::string(kGardenClass)};
    o.Add("gardenRowIndex", r.gardenRowIndex);
    NrbfObjectArray rows{std::string(kPlantsClass), {}};
    rows.elements.reserve(r.gardenPlantsData.size());
    for (const auto& row : r.gardenPlantsData)
        rows.elements.push_back(row ? std::make_unique<NrbfObject>(ToObject(*row)) : nullptr);
    o.Add("gardenPlantsData", std::move(rows));
    return o;
}

NrbfObject ToObject(const PlayerSkinSaveData& r) {
    NrbfObject o{std::string(kSkinClass)};
    o.Add("SkinsDataNames", r.SkinsDataNames);
    o.Add("LastSkinDataName", r.LastSkinDataName);
    return o;
}

// Takes the members of a read object in order, each with the name and type the record declares.
class MemberTaker {
public:
    MemberTaker(NrbfObject& object, std::string& error) : _object(object), _error(error) {}

    template <class T> bool Take(std::string_view name, T& out) {
        if (_next >= _object.members.size() || _object.members[_next].name != name)
            return Fail("has no member " + std::string(name) + " in its place");
        T* value = std::get_if<T>(&_object.members[_next].value);
        if (!value) return Fail("member " + std::string(name) + " has another type");
        out = std::move(*value);
        ++_next;
        return true;
    }

    bool End() {
        if (_next != _object.members.size())
            return Fail("has an unknown member " + _object.members[_next].name);
        return true;
    }

    bool Fail(const std::string& message) {
        if (_error.empty()) _error = _object.className + " " + message;
        return false;
    }

private:
    NrbfObject& _object;
    std::string& _error;
    std::size_t _next = 0;
};

std::optional<GardenPlantsData> PlantsFrom(NrbfObject& o, std::string& error) {
    GardenPlantsData r;
    MemberTaker m(o, error);
    if (m.Take("PlantNames", r.PlantNames) && m.Take("PlantXPosition", r.PlantXPosition) &&
        m.Take("PlantYPosition", r.PlantYPosition) && m.Take("PlantZPosition", r.PlantZPosition) &&
        m.Take("PlantGrowProgress", r.PlantGrowProgress) && m.End())
        return r;
    return std::nullopt;
}

std::optional<SaveRecord> RecordFrom(NrbfObject& o, std::string& error) {
    MemberTaker m(o, error);
    if (o.className == kInventoryClass) {
        PlayerItemsInventoryData r;
        if (m.Take("plantItemsNames", r.plantItemsNames) && m.Take("plantItemsWeight", r.plantItemsWeight) &&
            m.Take("plantItemsCost", r.plantItemsCost) && m.Take("seedItemsNames", r.seedItemsNames) &&
            m.Take("seedItemsAmount", r.seedItemsAmount) && m.End())
            return r;
        return std::nullopt;
    }
    if (o.className == kGardenClass) {
        GardenSaveData r;
        NrbfObjectArray rows;
        if (!m.Take("gardenRowIndex", r.gardenRowIndex) || !m.Take("gardenPlantsData", rows) || !m.End())
            return std::nullopt;
        if (rows.className != kPlantsClass) {
            m.Fail("member gardenPlantsData holds " + rows.className);
            return std::nullopt;
        }
        for (auto& row : rows.elements) {
            if (!row) {
                r.gardenPlantsData.emplace_back();
                continue;
            }
            auto plants = PlantsFrom(*row, error);
            if (!plants) return std::nullopt;
            r.gardenPlantsData.push_back(std::move(plants));
        }
        return r;
    }
    if (o.className == kPlantsClass) {
        auto plants = PlantsFrom(o, error);
        if (!plants) return std::nullopt;
        return SaveRecord(std::move(*plants));
    }
    if (o.className == kSkinClass) {
        PlayerSkinSaveData r;
        if (m.Take("SkinsDataNames", r.SkinsDataNames) && m.Take("LastSkinDataName", r.LastSkinDataName) &&
            m.End())
            return r;
        return std::nullopt;
    }
    error = "unknown record class " + o.className;
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> SaveRecordCodec::Encode(const SaveRecord& record, std::string_view moduleName) {
    return std::visit([&](const auto& r) { return engine::NrbfWriter::Write(ToObject(r), moduleName); },
                      record);
}

std::vector<std::uint8_t> SaveRecordCodec::Encode(const PlayerItemsInventoryData& record,
                                                  std::string_view moduleName) {
    return engine::NrbfWriter::Write(ToObject(record), moduleName);
}

std::vector<std::uint8_t> SaveRecordCodec::Encode(const GardenSaveData& record, std::string_view moduleName) {
    return engine::NrbfWriter::Write(ToObject(record), moduleName);
}

std::vector<std::uint8_t> SaveRecordCodec::Encode(const PlayerSkinSaveData& record,
                                                  std::string_view moduleName) {
    return engine::NrbfWriter::Write(ToObject(record), moduleName);
}

std::optional<SaveRecord> SaveRecordCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    auto root = engine::NrbfReader::Read(bytes, error);
    if (!root) return std::nullopt;
    return RecordFrom(*root, error);
}

std::string_view SaveRecordCodec::ClassName(const SaveRecord& record) {
    constexpr std::string_view kNames[] = {kInventoryClass, kGardenClass, kPlantsClass, kSkinClass};
    return kNames[record.index()];
}

} // namespace game
