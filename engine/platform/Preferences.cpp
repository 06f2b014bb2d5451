/*
 * Keeps typed values in one in-memory map that mirrors a JSON file. The first access loads the
 * map, reads are answered from it, and a change that alters it serializes the whole map and queues
 * it as a background write. Loading is all or nothing: one bad entry discards the rest, and the
 * file is set aside or left untouched before anything new can be written. All functions share a
 * single static state that has no lock, so they rely on the file layer's rule of one main thread.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Debug.h"
#include "engine/math/SameBits.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// `loaded` is also true after a failed load, so a bad file is read and logged once and not at
// every access. The transparent std::less<> lets the map be searched with a string_view without
// building a string.
struct PrefsState {
    bool loaded = false;
    bool readWhole = true;
    std::string path;
    std::map<std::string, Value, std::less<>> entries;
};

// The one instance lives for the whole run; Load and Reset assign into it, so references to it
// stay valid.
PrefsState& State() {
    static PrefsState state;
    return state;
}

const char* TypeName(const Value& v) {
    switch (v.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
    }
}

// The file is JSON text, which must be valid UTF-8; refusing here keeps a bad key from making the
// whole file unwritable.
bool IsValidUtf8(const std::string& text) {
    // The library's default dump throws on invalid UTF-8, so this trial applies the same test the
    // later write of the whole file will meet.
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// One entry comes out as "volume": {"type": "float", "value": 0.5}. The type is stored beside the
// value because a JSON number alone does not tell which alternative it came from. A float is
// widened to double, which is exact, so it reads back as the same float.
std::string ToText(const PrefsState& s) {
    Json root = Json::object();
    for (const auto& [key, value] : s.entries) {
        Json entry = Json::object();
        entry["type"] = TypeName(value);
        std::visit([&](const auto& v) { entry["value"] = v; }, value);
        root[key] = std::move(entry);
    }
    return root.dump(2) + "\n";
}

// Hands the whole file to the writer thread; a burst of changes becomes one write.
void Write(const PrefsState& s) { Files::WriteAtomicLater(s.path, ToText(s)); }

// Reads one entry; nullopt when its shape or type is wrong, with the reason in `why`.
std::optional<Value> ReadEntry(const Json& entry, std::string& why) {
    // These checks must come before the lookups below: operator[] on a const object requires the
    // key to exist. The size test refuses entries with extra fields.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        why = "expected an object with exactly \"type\" and \"value\"";
        return std::nullopt;
    }
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "int") {
        if (value.is_number_integer()) {
            // Positive numbers are stored unsigned by the parser; compare in the widest type.
            if (value.is_number_unsigned()) {
                // 3000000000 arrives here, exceeds 2147483647 and falls through to the refusal,
                // while -5 takes the signed branch. A value written as 1.0 is a float to the
                // parser and never gets this far.
                auto u = value.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
            } else {
                auto i = value.get<std::int64_t>();
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                    return static_cast<int>(i);
            }
        }
        why = "expected a 32-bit integer value";
        return std::nullopt;
    }
    if (type == "float") {
        // Integers are accepted too, so a hand-edited 2 is a valid float.
        if (value.is_number()) {
            float f = static_cast<float>(value.get<double>());
            if (std::isfinite(f)) return f;
        }
        why = "expected a finite number value";
        return std::nullopt;
    }
    if (type == "string") {
        if (value.is_string()) return value.get<std::string>();
        why = "expected a text value";
        return std::nullopt;
    }
    why = "expected \"type\" to be \"int\", \"float\" or \"string\"";
    return std::nullopt;
}

// Copies the file aside first, since the next change writes to the same path. Entries read before
// the fault are dropped as well, so callers never see half a file, and `readWhole` tells them that
// an absent key proves nothing.
void Damaged(PrefsState& s, const std::string& why) {
    // Without a kept copy the file layer leaves the file alone: nothing this run writes over it.
    std::optional<std::string> kept = Files::KeepAsBad(s.path);
    Debug::LogError("Preferences file " + s.path + " is damaged (" + why + "); " +
                    (kept ? "kept as " + *kept : std::string("left as it is and not written this run")) +
                    ", starting with empty preferences");
    s.entries.clear();
    s.readWhole = false;
}

PrefsState& Loaded() {
    auto& s = State();
    // Load fills the same static object `s` refers to, so the reference shows the loaded state
    // afterwards.
    if (!s.loaded) Preferences::Load(Application::PersistentDataPath());
    return s;
}

// Stores and writes through; an unchanged value is not written again.
void Set(const std::string& key, Value value) {
    auto& s = Loaded();
    if (!IsValidUtf8(key)) {
        Debug::LogError("Preferences: refused a key that is not valid UTF-8");
        return;
    }
    auto it = s.entries.find(key);
    bool same = false;
    // A change of type counts as a change: int 1 followed by float 1.0 replaces the entry. The
    // index test also keeps std::get<float> below from throwing on another alternative.
    if (it != s.entries.end() && it->second.index() == value.index()) {
        if (auto* f = std::get_if<float>(&value))
            same = SameBits(*f, std::get<float>(it->second));
        else same = it->second == value;
    }
    if (same) return;
    s.entries.insert_or_assign(key, std::move(value));
    Write(s);
}

template <typename T> T Get(const std::string& key, const T& defaultValue) {
    auto& s = Loaded();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

} // namespace

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no form for infinity or NaN; the library would dump them as null, and the next load
    // would then reject the entire file as damaged.
    if (!std::isfinite(value)) {
        Debug::LogError("Preferences: refused a non-finite value for \"" + key + "\"; the old value stays");
        return;
    }
    Set(key, value);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (!IsValidUtf8(value)) {
        Debug::LogError("Preferences: refused a text for \"" + key + "\" that is not valid UTF-8; the old value stays");
        return;
    }
    Set(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool Preferences::HasKey(const std::string& key) { return Loaded().entries.contains(key); }

std::vector<std::string> Preferences::KeysWithPrefix(std::string_view prefix) {
    std::vector<std::string> keys;
    const auto& entries = Loaded().entries;
    // Keys are sorted, so those sharing a prefix stand together: with "a", "b.1", "b.2", "c" and
    // prefix "b.", the walk starts at "b.1" and stops at "c". An empty prefix gives every key.
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void Preferences::DeleteKey(const std::string& key) {
    auto& s = Loaded();
    if (s.entries.erase(key) > 0) Write(s);
}

void Preferences::DeleteAll() {
    auto& s = Loaded();
    // An empty map means nothing to write. Otherwise the file stays and is rewritten as an empty
    // object.
    if (s.entries.empty()) return;
    s.entries.clear();
    Write(s);
}

bool Preferences::Save() {
    auto& s = Loaded();
    if (Files::Flush(s.path)) return true;
    // The last write failed: try once more.
    Write(s);
    // The retry queues the current map again, even if nothing changed since. For a file that is
    // left alone this still returns false.
    return Files::Flush(s.path);
}

void Preferences::Load(const std::string& directory) {
    auto& s = State();
    // Replaces the map before reading, so nothing from an earlier directory survives. Changes
    // already queued are not lost: reading a file waits for its pending write.
    s = PrefsState{};
    s.loaded = true;
    s.path = directory.empty() ? std::string(FileName) : directory + "/" + FileName;
    JsonFileFailure failure;
    std::optional<Json> parsed = ReadJsonFile(s.path, failure);
    if (!parsed) {
        // No file is the normal first run: `readWhole` stays true and no error is logged.
        if (failure.problem == JsonFileProblem::Missing) return;
        if (failure.problem == JsonFileProblem::Damaged) {
            Damaged(s, "not JSON: " + failure.reason);
            return;
        }
        // Not damaged, only out of reach: what the player had stays as it is.
        Debug::LogError("Preferences file " + s.path + " could not be read (" + failure.reason +
                        "); it is left as it is and not written this run, starting with empty preferences");
        // Without this the first change would replace the unread file with a nearly empty one.
        // Changes still work in memory for this run.
        Files::LeaveAlone(s.path);
        s.readWhole = false;
        return;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        Damaged(s, "expected an object of entries");
        return;
    }
    for (const auto& [key, entry] : root.items()) {
        std::string why;
        auto value = ReadEntry(entry, why);
        if (!value) {
            Damaged(s, "entry \"" + key + "\": " + why);
            return;
        }
        s.entries.emplace(key, std::move(*value));
    }
}

bool Preferences::ReadWhole() { return Loaded().readWhole; }

void Preferences::Reset() { State() = PrefsState{}; }

} // namespace engine
