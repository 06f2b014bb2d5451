#pragma once
#include <memory>
#include <string>

namespace engine {

// What the game reports to analytics: an event name and, optionally, parameters as JSON text.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendEvent(const std::string& name) = 0;
    // An empty parameter text sends the event without parameters.
    virtual void SendEvent(const std::string& name, const std::string& parametersJson) = 0;
};

// The local stand-in: appends one JSON line per event to "analytics.jsonl" in the data directory,
// {"event":NAME} or {"event":NAME,"parameters":TEXT}. NAME is escaped as a JSON string; TEXT is
// written as given (the caller's JSON, not re-encoded), except that line breaks become spaces so
// each event stays one line.
class LocalAnalytics : public IAnalytics {
public:
    void SendEvent(const std::string& name) override;
    void SendEvent(const std::string& name, const std::string& parametersJson) override;

    static constexpr const char* FileName = "analytics.jsonl";
};

// The game's analytics service. Starts as a LocalAnalytics; tests install their own.
class Analytics {
public:
    static IAnalytics& Instance();
    // Null puts a LocalAnalytics back.
    static void SetInstance(std::unique_ptr<IAnalytics> instance);
    // Records that the service was started with its key. The key is never logged or written.
    static void Activate(const std::string& key);
    static bool IsActivated();
    // Default instance, not activated (tests).
    static void Reset();
};

} // namespace engine
