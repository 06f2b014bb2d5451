#include "game/frame/SaveRecordJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace game {
namespace {

// Writes the layout nlohmann's four-space dump uses, with floats in their own shortest form.
class JsonText {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view key) {
        Separate();
        Quoted(key);
        _text += ": ";
        _afterKey = true;
    }

    void Value(std::int32_t v) { Scalar(std::to_string(v)); }
    void Value(float v) {
        if (std::isnan(v)) return Scalar("\"NaN\"");
        if (std::isinf(v)) return Scalar(v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        // "-0" reads back as the integer 0 in most readers; the fraction keeps the sign.
        if (v == 0.0f && std::signbit(v)) return Scalar("-0.0");
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        Scalar(std::string(buffer, result.ptr));
    }
    void Value(const std::optional<std::string>& v) {
        if (!v) return Scalar("null");
        Separate();
        Quoted(*v);
    }
    void Null() { Scalar("null"); }

    template <class T> void Array(const std::vector<T>& values) {
        BeginArray();
        for (const auto& v : values)
            Value(v);
        EndArray();
    }

    std::string Finish() { return std::move(_text) + "\n"; }

private:
    void Separate() {
        if (_afterKey) {
            _afterKey = false;
            return;
        }
        if (_empty.empty()) return;
        if (!_empty.back()) _text += ',';
        _empty.back() = false;
        _text += '\n';
        _text.append(4 * _empty.size(), ' ');
    }
    void Open(char c) {
        Separate();
        _text += c;
        _empty.push_back(true);
    }
    void Close(char c) {
        bool empty = _empty.back();
        _empty.pop_back();
        if (!empty) {
            _text += '\n';
            _text.append(4 * _empty.size(), ' ');
        }
        _text += c;
    }
    void Scalar(std::string_view text) {
        Separate();
        _text += text;
    }
    void Quoted(std::string_view s) {
        _text +=
            nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    std::string _text;
    std::vector<bool> _empty; // per open object or array: nothing written into it yet
    bool _afterKey = false;
};

void Fields(JsonText& j, const PlayerItemsInventoryData& r) {
    j.Key("plantItemsNames");
    j.Array(r.plantItemsNames);
    j.Key("plantItemsWeight");
    j.Array(r.plantItemsWeight);
    j.Key("plantItemsCost");
    j.Array(r.plantItemsCost);
    j.Key("seedItemsNames");
    j.Array(r.seedItemsNames);
    j.Key("seedItemsAmount");
    j.Array(r.seedItemsAmount);
}

void Fields(JsonText& j, const GardenPlantsData& r) {
    j.Key("PlantNames");
    j.Array(r.PlantNames);
    j.Key("PlantXPosition");
    j.Array(r.PlantXPosition);
    j.Key("PlantYPosition");
    j.Array(r.PlantYPosition);
    j.Key("PlantZPosition");
    j.Array(r.PlantZPosition);
    j.Key("PlantGrowProgress");
    j.Array(r.PlantGrowProgress);
}

void Fields(JsonText& j, const GardenSaveData& r) {
    j.Key("gardenRowIndex");
    j.Array(r.gardenRowIndex);
    j.Key("gardenPlantsData");
    j.BeginArray();
    for (const auto& row : r.gardenPlantsData) {
        if (!row) {
            j.Null();
            continue;
        }
        j.BeginObject();
        Fields(j, *row);
        j.EndObject();
    }
    j.EndArray();
}

void Fields(JsonText& j, const PlayerSkinSaveData& r) {
    j.Key("SkinsDataNames");
    j.Array(r.SkinsDataNames);
    j.Key("LastSkinDataName");
    j.Value(r.LastSkinDataName);
}

// Floats are parsed as single precision straight from their text, so every written value reads back exactly.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

class FieldReader {
public:
    FieldReader(const Json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {}

    bool Check(std::initializer_list<std::string_view> keys) {
        if (!_object.is_object()) return Fail("the record is not a JSON object");
        std::set<std::string_view> known(keys);
        for (const auto& item : _object.items())
            if (!known.count(item.key())) return Fail("unknown field " + Name(item.key()));
        for (auto key : keys)
            if (!_object.contains(key)) return Fail("missing field " + Name(key));
        return true;
    }

    bool Read(std::string_view key, std::vector<std::optional<std::string>>& out) {
        return Elements(
            key, out,
            [&](const Json& v, std::optional<std::string>& e) {
                if (v.is_null())
                    e.reset();
                else if (v.is_string())
                    e = v.get<std::string>();
                else
                    return false;
                return true;
            },
            "a text or null");
    }

    bool Read(std::string_view key, std::vector<float>& out) {
        return Elements(
            key, out, [&](const Json& v, float& e) { return Float(v, e); }, "a float");
    }

    bool Read(std::string_view key, std::vector<std::int32_t>& out) {
        return Elements(
            key, out, [&](const Json& v, std::int32_t& e) { return Int32(v, e); }, "a 32-bit integer");
    }

    bool Read(std::string_view key, std::optional<std::string>& out) {
        const Json& v = _object.at(key);
        if (v.is_null())
            out.reset();
        else if (v.is_string())
            out = v.get<std::string>();
        else
            return Fail(Name(key) + " is not a text or null");
        return true;
    }

    bool Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return false;
    }

    std::string Name(std::string_view key) const { return _path + std::string(key); }

private:
    template <class T, class Convert>
    bool Elements(std::string_view key, std::vector<T>& out, Convert convert, const char* expected) {
        const Json& array = _object.at(key);
        if (!array.is_array()) return Fail(Name(key) + " is not an array");
        out.resize(array.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!convert(array[i], out[i]))
                return Fail(Name(key) + "[" + std::to_string(i) + "] is not " + expected);
        return true;
    }

    static bool Float(const Json& v, float& out) {
        if (v.is_number_float()) {
            out = v.get<float>();
            return std::isfinite(out);
        }
        if (v.is_number_integer()) {
            out = v.is_number_unsigned() ? static_cast<float>(v.get<std::uint64_t>())
                                         : static_cast<float>(v.get<std::int64_t>());
            return true;
        }
        if (!v.is_string()) return false;
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }

    static bool Int32(const Json& v, std::int32_t& out) {
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
            out = static_cast<std::int32_t>(u);
            return true;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }

    const Json& _object;
    std::string _path;
    std::string& _error;
};

std::optional<GardenPlantsData> PlantsFrom(const Json& object, std::string path, std::string& error) {
    FieldReader f(object, std::move(path), error);
    GardenPlantsData r;
    if (f.Check({"PlantNames", "PlantXPosition", "PlantYPosition", "PlantZPosition", "PlantGrowProgress"}) &&
        f.Read("PlantNames", r.PlantNames) && f.Read("PlantXPosition", r.PlantXPosition) &&
        f.Read("PlantYPosition", r.PlantYPosition) && f.Read("PlantZPosition", r.PlantZPosition) &&
        f.Read("PlantGrowProgress", r.PlantGrowProgress))
        return r;
    return std::nullopt;
}

std::optional<SaveRecord> RecordFrom(const Json& root, std::string& error) {
    if (!root.is_object() || !root.contains("type") || !root["type"].is_string()) {
        error = "the record needs a \"type\" text";
        return std::nullopt;
    }
    const auto& type = root["type"].get_ref<const std::string&>();
    FieldReader f(root, "", error);
    if (type == "PlayerItemsInventoryData") {
        PlayerItemsInventoryData r;
        if (f.Check({"type", "plantItemsNames", "plantItemsWeight", "plantItemsCost", "seedItemsNames",
                     "seedItemsAmount"}) &&
            f.Read("plantItemsNames", r.plantItemsNames) && f.Read("plantItemsWeight", r.plantItemsWeight) &&
            f.Read("plantItemsCost", r.plantItemsCost) && f.Read("seedItemsNames", r.seedItemsNames) &&
            f.Read("seedItemsAmount", r.seedItemsAmount))
            return r;
        return std::nullopt;
    }
    if (type == "GardenSaveData") {
        GardenSaveData r;
        if (!f.Check({"type", "gardenRowIndex", "gardenPlantsData"}) ||
            !f.Read("gardenRowIndex", r.gardenRowIndex))
            return std::nullopt;
        const Json& rows = root["gardenPlantsData"];
        if (!rows.is_array()) {
            f.Fail("gardenPlantsData is not an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string row = "gardenPlantsData[" + std::to_string(i) + "]";
            if (rows[i].is_null()) {
                r.gardenPlantsData.emplace_back();
                continue;
            }
            if (!rows[i].is_object()) {
                f.Fail(row + " is not an object or null");
                return std::nullopt;
            }
            auto plants = PlantsFrom(rows[i], row + ".", error);
            if (!plants) return std::nullopt;
            r.gardenPlantsData.push_back(std::move(plants));
        }
        return r;
    }
    if (type == "GardenPlantsData") {
        Json fields = root;
        fields.erase("type");
        auto plants = PlantsFrom(fields, "", error);
        if (!plants) return std::nullopt;
        return SaveRecord(std::move(*plants));
    }
    if (type == "PlayerSkinSaveData") {
        PlayerSkinSaveData r;
        if (f.Check({"type", "SkinsDataNames", "LastSkinDataName"}) &&
            f.Read("SkinsDataNames", r.SkinsDataNames) && f.Read("LastSkinDataName", r.LastSkinDataName))
            return r;
        return std::nullopt;
    }
    error = "unknown record type " + type;
    return std::nullopt;
}

} // namespace

std::string SaveRecordJson::ToJson(const SaveRecord& record) {
    JsonText j;
    j.BeginObject();
    j.Key("type");
    j.Value(std::optional<std::string>(SaveRecordCodec::ClassName(record)));
    std::visit([&](const auto& r) { Fields(j, r); }, record);
    j.EndObject();
    return j.Finish();
}

std::optional<SaveRecord> SaveRecordJson::FromJson(std::string_view text, std::string& error) {
    error.clear();
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return RecordFrom(root, error);
}

} // namespace game
