#include "engine/platform/Application.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

struct AppState {
    std::string dataPath;
    std::string identifier = "com.garden.game";
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> opener;
};

AppState& State() {
    static AppState state;
    return state;
}

} // namespace

int Application::targetFrameRate = -1;
int Application::vSyncCount = 1;
bool Application::screenNeverSleeps = false;

const std::string& Application::PersistentDataPath() {
    auto& s = State();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath(s.identifier);
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

std::string Application::DefaultDataPath(const std::string& identifier) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + identifier;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + identifier;
    return "./" + identifier;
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
    State() = AppState{};
    targetFrameRate = -1;
    vSyncCount = 1;
    screenNeverSleeps = false;
}

} // namespace engine
