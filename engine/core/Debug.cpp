/*
 * Sends each log line to the installed sinks, or to stdout when there are none. LogCapture is
 * itself a sink: it installs on construction, stores copies of lines, and removes itself by id on
 * destruction.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextSinkId() {
    static int next = 1;
    return next;
}

void Emit(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& sinks = Sinks();
    if (sinks.empty()) {
        std::FILE* out = stdout;
        std::fprintf(out, "%s%s\n", level == LogLevel::Error ? "ERROR: " : "", line.text.c_str());
        std::fflush(out);
        return;
    }
    // A sink may remove itself while logging: iterate over a copy.
    auto snapshot = sinks;
    // A sink removed by an earlier one still receives this line, and one added meanwhile starts
    // with the next.
    for (auto& s : snapshot) s.sink(line);
}

} // namespace

void Debug::Log(std::string_view text) { Emit(LogLevel::Info, text); }
void Debug::LogError(std::string_view text) { Emit(LogLevel::Error, text); }

int Debug::AddSink(Sink sink) {
    int id = NextSinkId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    auto& sinks = Sinks();
    // Ids are not reused, so removing one twice or passing an unknown id does nothing.
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

// The sink holds this object's address, which is why copying is disabled and the destructor must
// remove it.
LogCapture::LogCapture() : _sink(Debug::AddSink([this](const LogLine& l) { _lines.push_back(l); })) {}
LogCapture::~LogCapture() { Debug::RemoveSink(_sink); }

bool LogCapture::Contains(std::string_view text) const {
    // Matches a substring, case-sensitively, at either level.
    for (auto& l : _lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (auto& l : _lines)
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

} // namespace engine
