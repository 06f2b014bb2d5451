/*
 * Converts save records to indented JSON text and back, with the record classes' own Members lists
 * describing the fields in both directions. ToJson writes the class name under "type" and then
 * walks the members through JsonText, which appends to one string as it goes. FromJson parses the
 * text, picks the record class by "type" and lets FieldReader fill a new record. Reading is
 * strict: an unknown, missing or mistyped field fails the whole record, and the caller gets no
 * record but a message in its error string.
 */
#include "game/frame/SaveRecordJson.h"

#include "engine/platform/JsonInput.h"
#include "engine/scene/WorldExtent.h"
#include "engine/serialization/RecordMembers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace game {
namespace {

using engine::RecordWithMembers;

// The shortest text that reads back to the same float; "NaN", "Infinity" and "-Infinity" for the others.
std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // "-0" reads back as the integer 0 in most readers; the fraction keeps the sign.
    if (v == 0.0f && std::signbit(v)) return "-0.0";
    char buffer[32];
    // to_chars adds no terminating null, so the length comes from result.ptr. 3.0f gives "3",
    // without a fraction.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Writes indented JSON: four spaces per level, one value or key per line, a key followed by ": ", an
// empty object or array as {} or [], non-ASCII text as UTF-8 itself.
class JsonText {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // Leaves _afterKey set, so that the value's own Separate call puts no comma or new line
    // between the two.
    void Key(std::string_view key) {
        Separate();
        Quoted(key);
        _text += ": ";
        _afterKey = true;
    }

    // The type of each member selects the Field overload that writes it. No braces are written
    // here, which lets ToJson put "type" into the same object first.
    template <RecordWithMembers Record> void Fields(const Record& record) {
        Record::Members([&](std::string_view name, auto member) {
            Key(name);
            Field(record.*member);
        });
    }

    void Field(const std::optional<std::string>& v) { Value(v); }
    template <class T> void Field(const std::vector<T>& values) {
        BeginArray();
        for (const auto& v : values)
            Value(v);
        EndArray();
    }
    // More specialised than the vector<T> overload, so it is the one chosen for arrays of records.
    // A missing record is written as null, not left out, so the entries after it keep their index.
    template <RecordWithMembers Record> void Field(const std::vector<std::optional<Record>>& records) {
        BeginArray();
        for (const auto& record : records) {
            if (!record) {
                Scalar("null");
                continue;
            }
            BeginObject();
            Fields(*record);
            EndObject();
        }
        EndArray();
    }

    void Value(std::int32_t v) { Scalar(std::to_string(v)); }
    void Value(float v) {
        // JSON has no number for NaN or the infinities; they go out as quoted text, which
        // FieldReader::Float turns back.
        if (!std::isfinite(v)) return Scalar("\"" + FloatText(v) + "\"");
        Scalar(FloatText(v));
    }
    void Value(const std::optional<std::string>& v) {
        if (!v) return Scalar("null");
        Separate();
        Quoted(*v);
    }

    // Moves the text out, so the writer is spent after this call.
    std::string Finish() { return std::move(_text) + "\n"; }

private:
    // Must run before each key, value and opening bracket. Straight after a key it only clears the
    // flag, and at the root it adds nothing. Otherwise it writes a comma, unless this is the
    // container's first entry, then a new line and the indent: with two containers open, eight
    // spaces.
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
    // Needs a matching Open, since it reads the last entry of _empty. The pop comes before the
    // indent, so the bracket lines up with the line that opened the container.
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
    // Quotes and escapes as JSON needs; bytes that are not UTF-8 become U+FFFD.
    void Quoted(std::string_view s) {
        _text +=
            nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    std::string _text;
    std::vector<bool> _empty; // per open object or array: nothing written into it yet
    bool _afterKey = false;
};

// Floats are parsed as single precision straight from their text, so every written value reads back exactly.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Reads a record's fields by its member list; names in errors are paths from the root
// ("gardenPlantsData[0].PlantNames").
class FieldReader {
public:
    explicit FieldReader(std::string& error) : _error(error) {}

    // Every member present, nothing unknown (the root may also hold "type"), every value of its type.
    template <RecordWithMembers Record>
    bool Fields(const Json& object, const std::string& path, bool isRoot, Record& out) {
        if (!object.is_object()) return Fail("the record is not a JSON object");
        for (const auto& item : object.items()) {
            bool known = isRoot && item.key() == "type";
            Record::Members([&](std::string_view name, auto) { known = known || item.key() == name; });
            if (!known) return Fail("unknown field " + path + item.key());
        }
        bool ok = true;
        // Presence is settled before any value is read, because at() throws on an absent key.
        Record::Members([&](std::string_view name, auto) {
            if (ok && !object.contains(std::string(name)))
                ok = Fail("missing field " + path + std::string(name));
        });
        // The walk over the members cannot be stopped early; once ok is false, the short circuit
        // skips the remaining reads.
        Record::Members([&](std::string_view name, auto member) {
            ok = ok && Read(object.at(std::string(name)), path + std::string(name), out.*member);
        });
        return ok && CheckPlaces(out, path);
    }

    // Keeps the first message only, so a later failure cannot cover the cause. FromJson empties
    // the string beforehand, as text left in it would hide the new message. Returns false so that
    // callers can fail in one statement.
    bool Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return false;
    }

private:
    // A plant's place lies inside the world, as the game requires when it loads the garden.
    bool CheckPlaces(const GardenPlantsData& row, const std::string& path) {
        // The message names the exact entry, such as "gardenPlantsData[0].PlantXPosition[2]".
        const std::vector<float>* axes[] = {&row.PlantXPosition, &row.PlantYPosition, &row.PlantZPosition};
        const char* names[] = {"PlantXPosition", "PlantYPosition", "PlantZPosition"};
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t j = 0; j < axes[a]->size(); ++j)
                if (!engine::WorldExtent::Contains((*axes[a])[j]))
                    return Fail(path + names[a] + "[" + std::to_string(j) + "] is " +
                                FloatText((*axes[a])[j]) + ", outside the world (each coordinate within " +
                                std::to_string(engine::WorldExtent::kHalfSizeMetres) + " of the origin)");
        return true;
    }
    // Chosen for the other record classes; for GardenPlantsData the non-template overload wins.
    template <class Record> bool CheckPlaces(const Record&, const std::string&) { return true; }

    bool Read(const Json& v, const std::string& name, std::optional<std::string>& out) {
        if (!Text(v, out)) return Fail(name + " is not a text or null");
        return true;
    }

    bool Read(const Json& v, const std::string& name, std::vector<std::optional<std::string>>& out) {
        return Elements(v, name, out, &Text, "a text or null");
    }
    bool Read(const Json& v, const std::string& name, std::vector<float>& out) {
        return Elements(v, name, out, &Float, "a float");
    }
    bool Read(const Json& v, const std::string& name, std::vector<std::int32_t>& out) {
        return Elements(v, name, out, &Int32, "a 32-bit integer");
    }

    template <RecordWithMembers Record>
    bool Read(const Json& v, const std::string& name, std::vector<std::optional<Record>>& out) {
        if (!v.is_array()) return Fail(name + " is not an array");
        // Every entry starts out missing, so a null in the array needs only to be skipped.
        out.assign(v.size(), std::nullopt);
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::string element = name + "[" + std::to_string(i) + "]";
            if (v[i].is_null()) continue;
            if (!v[i].is_object()) return Fail(element + " is not an object or null");
            // Recurses with the element's path as prefix. isRoot is false, so a "type" inside a
            // nested record counts as an unknown field.
            if (!Fields(v[i], element + ".", false, out[i].emplace())) return false;
        }
        return true;
    }

    // Shared loop for arrays of plain values. It stops at the first entry that does not convert
    // and leaves out partly filled, which is harmless only because the caller drops the record on
    // failure.
    template <class T>
    bool Elements(const Json& array, const std::string& name, std::vector<T>& out,
                  bool (*convert)(const Json&, T&), const char* expected) {
        if (!array.is_array()) return Fail(name + " is not an array");
        out.resize(array.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!convert(array[i], out[i]))
                return Fail(name + "[" + std::to_string(i) + "] is not " + expected);
        return true;
    }

    static bool Text(const Json& v, std::optional<std::string>& out) {
        if (v.is_null())
            out.reset();
        else if (v.is_string())
            out = v.get<std::string>();
        else
            return false;
        return true;
    }

    static bool Float(const Json& v, float& out) {
        if (v.is_number_float()) {
            // An unquoted number has to be finite; the infinities are accepted only as text.
            out = v.get<float>();
            return std::isfinite(out);
        }
        // Whole floats arrive here, since FloatText writes 3.0f as "3" and the parser takes that
        // for an integer.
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
        // The parser stores integers without a minus sign as unsigned and the others as signed, so
        // each kind is checked against its own limit before narrowing: 2147483648 is refused,
        // -2147483648 accepted. A number with a fraction, even 3.0, was already refused above.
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

    std::string& _error;
};

// The record class named by "type", read from the root's other fields; false when no class has the name.
template <class... Records>
bool ReadRecordOfType(const Json& root, std::string_view type, FieldReader& reader,
                      std::optional<std::variant<Records...>>& out) {
    // The pointer argument only carries the class; it is null and never read. True means the name
    // matched, even if the fields then failed: in that case out stays empty and the reader holds
    // the reason.
    auto readAs = [&]<class Record>(Record*) {
        if (type != Record::kClassName) return false;
        Record record;
        if (reader.Fields(root, "", true, record)) out.emplace(std::in_place_type<Record>, std::move(record));
        return true;
    };
    // Tries the classes in the variant's order and stops at the first whose name matches.
    return (readAs(static_cast<Records*>(nullptr)) || ...);
}

} // namespace

std::string SaveRecordJson::ToJson(const SaveRecord& record) {
    JsonText j;
    j.BeginObject();
    j.Key("type");
    j.Value(std::optional<std::string>(SaveRecordCodec::ClassName(record)));
    // The members follow "type" in the same object, without a nested level of their own.
    std::visit([&](const auto& r) { j.Fields(r); }, record);
    j.EndObject();
    return j.Finish();
}

std::optional<SaveRecord> SaveRecordJson::FromJson(std::string_view text, std::string& error) {
    error.clear();
    // A record nests four levels deep; the limits keep hostile input from exhausting the stack or memory.
    auto parsed = engine::ParseJsonInput<Json>(text, error, {kMaxTextBytes, 64});
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    if (!root.is_object() || !root.contains("type") || !root.at("type").is_string()) {
        error = "the record needs a \"type\" text";
        return std::nullopt;
    }
    const auto& type = root.at("type").get_ref<const std::string&>();
    FieldReader reader(error);
    std::optional<SaveRecord> record;
    // Only an unmatched name is reported here. A matched class with bad fields has set its own
    // message, and the empty record is returned as it is.
    if (!ReadRecordOfType(root, type, reader, record)) reader.Fail("unknown record type " + type);
    return record;
}

} // namespace game
