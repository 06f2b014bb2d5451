/*
 * Builds each event as one JSON line and appends it to a file, and holds the process-wide service
 * with its activation flag. The file is opened and closed for every event; failures to open, write
 * or close it are logged and not reported to the caller.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

using Json = nlohmann::json;

// Returns the name with its surrounding quotes. The default dump throws on invalid UTF-8, and the
// second one substitutes the replacement character, so the event is still recorded.
std::string EscapedName(const std::string& name) {
    try {
        return Json(name).dump();
    } catch (const Json::exception&) {
        Debug::LogError("Analytics: event name is not valid UTF-8; bad bytes replaced");
        return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void Append(const std::string& line) {
    const std::string& dir = Application::PersistentDataPath();
    Files::CreateDirectories(dir);
    std::string path = dir + "/" + LocalAnalytics::FileName;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        Debug::LogError("Analytics: could not open " + path + ": " + std::strerror(errno));
        return;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Saved before fclose, which may overwrite errno.
    int err = errno;
    // Closing flushes buffered data, so a full disk may show up only here. An earlier write error
    // keeps its own code.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) Debug::LogError("Analytics: could not append to " + path + ": " + std::strerror(err));
}

struct AnalyticsState {
    std::unique_ptr<IAnalytics> instance;
    bool activated = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

} // namespace

void LocalAnalytics::SendEvent(const std::string& name) { Append("{\"event\":" + EscapedName(name) + "}\n"); }

void LocalAnalytics::SendEvent(const std::string& name, const std::string& parametersJson) {
    // An empty text would leave "parameters" without a value and break the line's JSON.
    if (parametersJson.empty()) {
        SendEvent(name);
        return;
    }
    std::string params = parametersJson;
    if (params.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError("Analytics: parameters of \"" + name + "\" contain line breaks; written as spaces");
        // In valid JSON a raw line break can only be whitespace between tokens, so a space keeps
        // the meaning.
        for (char& c : params)
            if (c == '\r' || c == '\n') c = ' ';
    }
    Append("{\"event\":" + EscapedName(name) + ",\"parameters\":" + params + "}\n");
}

IAnalytics& Analytics::Instance() {
    auto& s = State();
    if (!s.instance) s.instance = std::make_unique<LocalAnalytics>();
    return *s.instance;
}

void Analytics::SetInstance(std::unique_ptr<IAnalytics> instance) { State().instance = std::move(instance); }

void Analytics::Activate(const std::string& key) {
    auto& s = State();
    if (key.empty()) {
        Debug::LogError("Analytics: activated without a key");
        return;
    }
    s.activated = true;
    Debug::Log("Analytics activated");
}

bool Analytics::IsActivated() { return State().activated; }

// Replaces the whole state, so the instance and the flag are dropped together.
void Analytics::Reset() { State() = AnalyticsState{}; }

} // namespace engine
