/*
 * Chooses which text to show from one language setting shared by the whole process.
 */
#include "engine/content/LocalizedText.h"

namespace engine {
namespace {
std::string& Language() {
    static std::string language = "English";
    return language;
}
} // namespace

const std::string& LocalizedText::CurrentLanguage() { return Language(); }
void LocalizedText::SetCurrentLanguage(std::string language) { Language() = std::move(language); }

const std::string& LocalizedText::Get() const {
    static const std::string empty;
    if (_texts.empty()) return empty;
    if (auto it = _texts.find(Language()); it != _texts.end()) return it->second;
    if (auto it = _texts.find("English"); it != _texts.end()) return it->second;
    // The map is sorted by language name, so with only "German" and "French" present this gives
    // the French text.
    return _texts.begin()->second;
}

} // namespace engine
