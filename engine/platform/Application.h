#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The application as the game sees it: where its data lives, who it is, and its display settings.
class Application {
public:
    // The persistent data directory: `--data-dir`, else $XDG_DATA_HOME/<app id>, else ~/.local/share/<app id>,
    // made absolute and normal when it is set (no ".", "..", doubled or trailing "/"), so that one directory
    // has one text however it was named.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Chooses the default directory for the identifier (used when no --data-dir was given).
    static std::string DefaultDataPath(const std::string& identifier);
    // Takes the data directory for this process until it ends (a lock on LockFileName inside it), so two
    // games never write the same saves; then clears temporary files that a killed writer left there. Returns
    // the reason, naming the directory, when another process holds it or its lock cannot be taken (a
    // directory or a device at the lock's path); only a directory that cannot be written at all is an
    // error line, not a refusal.
    static std::optional<std::string> LockPersistentDataPath();
    static constexpr const char* LockFileName = ".lock";

    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);

    // Never through a shell; headless runs only record the URL.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    // The window front end installs an opener; without one URLs are only recorded.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    static int targetFrameRate;
    static int vSyncCount;
    static bool screenNeverSleeps;

    // Returns everything to its start state (tests and scene-independent runs); releases the lock.
    static void Reset();
};

} // namespace engine
