#pragma once
#include <map>
#include <string>

namespace engine {

// One text per language; shows the current language's, else English, else the first one.
class LocalizedText {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string text) { _texts["English"] = std::move(text); }

    const std::string& Get() const;
    void Set(const std::string& language, std::string text) { _texts[language] = std::move(text); }
    bool Empty() const { return _texts.empty(); }
    const std::map<std::string, std::string>& All() const { return _texts; }

    static const std::string& CurrentLanguage();
    static void SetCurrentLanguage(std::string language);

private:
    std::map<std::string, std::string> _texts;
};

} // namespace engine
