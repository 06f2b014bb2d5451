/*
 * Builds a minimal content tree that tests add to or overwrite through Write before Load passes it
 * to the process-wide content database, which the destructor empties again.
 */
#include "tests/support/ContentFolder.h"

#include "engine/content/ContentDatabase.h"

#include <filesystem>
#include <fstream>

namespace testing_support {

ContentFolder::ContentFolder() {
    Write("project.json", R"({"scenes": ["Main"], "layers": ["Default", "Ground", "Garden", "Plant", "Player"]})");
    Write("Scenes/Main.json", R"({"$scene": []})");
}

ContentFolder::~ContentFolder() { engine::ContentDatabase::Instance().Clear(); }

void ContentFolder::Write(const std::string& path, const std::string& text) {
    auto full = std::filesystem::path(_dir.path()) / path;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes when this statement ends, so the text is written out before a
    // later Load.
    std::ofstream(full) << text;
}

bool ContentFolder::Load() {
    _errors.clear();
    return engine::ContentDatabase::Instance().Load(_dir.path(), _errors);
}

std::string ContentFolder::ErrorText() const {
    std::string out;
    for (auto& e : _errors) out += e + "\n";
    return out;
}

} // namespace testing_support
