/*
 * Creates a directory named from the process id, a counter and a random number, which keeps
 * parallel runs apart.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <unistd.h>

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
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

} // namespace testing_support
