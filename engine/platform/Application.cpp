#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

struct AppState {
    std::string dataPath;
    std::string identifier = "com.garden.game";
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> opener;
    int lockFd = -1; // open for the life of the process; the lock goes with it, even when killed
    std::string lockedPath;
};

AppState& State() {
    static AppState state;
    return state;
}

// One text per directory however it was named (c4, ./c4, c4/, /home/me/c4): absolute, without "." and ".."
// steps, doubled or trailing separators. Keys made from it (a garden's opened key) then read the same.
// Purely textual: a symbolic link is not followed, and the directory need not exist yet.
std::string NormalDirectory(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string text = (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

} // namespace

int Application::targetFrameRate = -1;
int Application::vSyncCount = 1;
bool Application::screenNeverSleeps = false;

const std::string& Application::PersistentDataPath() {
    auto& s = State();
    if (s.dataPath.empty()) s.dataPath = NormalDirectory(DefaultDataPath(s.identifier));
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { State().dataPath = NormalDirectory(path); }

std::string Application::DefaultDataPath(const std::string& identifier) {
    // A variable that is set but empty counts as unset: with XDG_DATA_HOME="" and HOME=/home/p,
    // the id "x" gives /home/p/.local/share/x.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + identifier;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + identifier;
    return "./" + identifier;
}

std::optional<std::string> Application::LockPersistentDataPath() {
    auto& s = State();
    const std::string& dir = PersistentDataPath();
    if (s.lockFd >= 0) {
        if (s.lockedPath == dir) return std::nullopt;
        ::close(s.lockFd);
        s.lockFd = -1;
    }
    // A directory that cannot be written at all (read-only, no permission) is reported and the game runs
    // as it did before locks: it cannot write saves there either. A writable one whose lock cannot be taken
    // stops the game, or two games would write the same saves.
    auto cannotLock = [&](const std::string& why) -> std::optional<std::string> {
        if (::access(dir.c_str(), W_OK) != 0) {
            Debug::LogError("Could not lock the data directory " + dir + " (" + why +
                            "); another game on it would write the same saves");
            return std::nullopt;
        }
        return "the data directory " + dir + " cannot be locked (" + why +
               "); remove what is there or pick another --data-dir";
    };
    std::string lockPath = dir + "/" + LockFileName;
    auto notAFile = [&](const struct stat& st) {
        return lockPath + (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file");
    };
    // Looked at before it is opened: opening a device or a FIFO may do more than open it.
    struct stat st {};
    if (::stat(lockPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return cannotLock(notAFile(st));
    // Read-only is enough for a lock, and a .lock left read-only still works.
    int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return cannotLock(std::strerror(errno));
    // Something else may have taken the name between the look and the open.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return cannotLock(notAFile(st));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return "the data directory " + dir +
                   " is in use by another running game; close it or pick another --data-dir";
        return cannotLock(std::strerror(err));
    }
    s.lockFd = fd;
    s.lockedPath = dir;
    Files::RecoverInterruptedWrites(dir);
    return std::nullopt;
}

const std::string& Application::Identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

void Application::OpenURL(const std::string& url) {
    auto& s = State();
    s.openedUrls.push_back(url);
    if (s.opener) s.opener(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    State().opener = std::move(opener);
}

void Application::Reset() {
    // AppState does not close its descriptor, so replacing it first would lose the number and keep
    // the directory locked.
    if (State().lockFd >= 0) ::close(State().lockFd);
    State() = AppState{};
    targetFrameRate = -1;
    vSyncCount = 1;
    screenNeverSleeps = false;
}

} // namespace engine
