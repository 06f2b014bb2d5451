/*
 * Runs one edit-and-load round on the shared content database and clears it afterwards, so a
 * caller that still needs content must load it again.
 */
#include "tests/support/EditedContent.h"

#include "engine/content/ContentDatabase.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testing_support {

EditedContent EditedContent::Load(const std::string& file, const std::string& from, const std::string& to) {
    EditedContent out;
    TempDir dir;
    std::filesystem::copy(GARDEN_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path path = std::filesystem::path(dir.path()) / file;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string edited = text.str();
    const std::size_t at = edited.find(from);
    // Without a match, or when the file cannot be read, nothing is loaded or cleared: both flags
    // stay false and `errors` stays empty.
    if (at == std::string::npos) return out;
    out.found = true;
    edited.replace(at, from.size(), to);
    // The unnamed stream closes at the end of this statement, so the edit is written out before
    // Load reads the folder.
    std::ofstream(path, std::ios::trunc) << edited;
    std::vector<std::string> errors;
    out.loaded = engine::ContentDatabase::Instance().Load(dir.path(), errors);
    for (const std::string& e : errors) out.errors += e + "\n";
    engine::ContentDatabase::Instance().Clear();
    return out;
}

} // namespace testing_support
