#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's small settings and flags: int, float and text values by key.
// Kept in "preferences.json" in the data directory. Every change hands the whole file to the file
// layer's writer thread (an atomic replace, so a crash never leaves half a file, and a burst of
// changes is one write); a value set again unchanged writes nothing. Each entry keeps its type: a key
// set as an int is read back only as an int; reading it as another type gives the caller's default.
class Preferences {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Non-finite values cannot be stored: they are refused with an error line.
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    // Every key that begins with `prefix`, in sorted order.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Waits until the newest preferences are on disk; false (with an error line) when they could not
    // be written. Changes are written through anyway; this retries after a failed write.
    static bool Save();

    // Reads the preferences of a data directory. A missing file gives empty preferences; a damaged
    // one is logged, kept beside itself (see Files::KeepAsBad), and gives empty preferences. A file
    // that is there but cannot be read is logged and left alone: it is not written this run.
    // Without a Load, the first use loads from Application::PersistentDataPath().
    static void Load(const std::string& directory);
    // Whether the preferences in memory are all the file held: true when it read back whole or there was
    // none yet, false when it was damaged (kept as .bad) or could not be read. A missing key then says
    // nothing about the player, so nothing may be deleted on its absence.
    static bool ReadWhole();
    // Forgets everything in memory and the directory (the file stays, and changes already made still
    // reach it); for tests and restarts.
    static void Reset();

    static constexpr const char* FileName = "preferences.json";
};

} // namespace engine
