#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log. Lines go to every sink; with none installed they go to stdout, errors marked.
class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    // Returns an id for RemoveSink. Sinks are called in installation order.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line while alive; tests read what the code logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    std::vector<std::string> Errors() const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sink;
};

} // namespace engine
