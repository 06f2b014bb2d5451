#include "tests/support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    _path = (base / ("garden-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                     std::to_string(rd())))
                .string();
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // Preferences and saves reach the disk from the file layer's writer thread: a write still owed when the
    // directory goes would fail there and surface as an error line in whatever runs next.
    engine::Files::Flush();
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace testing_support
