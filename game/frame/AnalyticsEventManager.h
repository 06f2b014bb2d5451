#pragma once
#include <string>
#include <string_view>

namespace game {

// The one place analytics events leave the game: to the analytics service and the debug log.
class AnalyticsEventManager {
public:
    static void OnEvent(const std::string& eventName);
    // Sends {"parameterName":"value"} (no spaces, texts always).
    static void OnEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);

    // A JSON string literal: quote and backslash escaped, \b \f \n \r \t, 32..126 as they are, every
    // other UTF-16 code unit as \u and four lower-case hex digits. Broken UTF-8 counts as U+FFFD.
    static std::string JsonString(std::string_view utf8);
};

} // namespace game
