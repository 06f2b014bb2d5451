/*
 * Chooses paths by trying candidate places in a fixed order and testing for a regular file.
 * Installed places are worked out from the running binary's folder, so the working directory does
 * not affect them.
 */
#include "app/garden/GameFiles.h"

#include "engine/content/ContentDatabase.h"

#include <filesystem>
#include <system_error>

namespace garden_app {
namespace fs = std::filesystem;
namespace {

// The folder of the running program, symbolic links resolved; empty when it cannot be told.
fs::path ProgramFolder() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

// With the error code overload, a path that is missing or cannot be examined gives false instead
// of throwing.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

std::string GameFiles::ContentFolder(const std::string& option) {
    if (!option.empty()) return option;
    fs::path folder = ProgramFolder();
    if (!folder.empty()) {
        fs::path installed = (folder / GARDEN_INSTALLED_CONTENT).lexically_normal();
        // The folder counts as content only if it holds project.json; its mere existence is not
        // enough.
        if (IsFile(installed / "project.json")) return installed.string();
    }
    return GARDEN_CONTENT_DIR;
}

std::string GameFiles::WindowModule() {
    fs::path folder = ProgramFolder();
    if (folder.empty()) return "garden-window.so";
    fs::path beside = folder / "garden-window.so";
    if (IsFile(beside)) return beside.string();
    fs::path installed = (folder / GARDEN_INSTALLED_MODULE_DIR / "garden-window.so").lexically_normal();
    // When neither file exists the path beside the program is returned, so a result does not prove
    // that the module is there.
    return IsFile(installed) ? installed.string() : beside.string();
}

std::string GameFiles::FindContentFile(const std::string& relative) {
    // The loaded content comes first, so a file there hides a generated one with the same relative
    // path.
    for (const fs::path& folder : {fs::path(engine::ContentDatabase::Instance().directory()),
                                   fs::path(GARDEN_GENERATED_CONTENT_DIR)}) {
        fs::path path = folder / relative;
        if (IsFile(path)) return path.string();
    }
    return {};
}

} // namespace garden_app
