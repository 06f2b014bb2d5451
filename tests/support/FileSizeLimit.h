#pragma once
#include <cstddef>
#include <sys/resource.h>

namespace testing_support {

// While alive, no file this process writes can grow past `bytes`: writes beyond fail as on a full disk.
// Privileged users are bound by it too, unlike file permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

} // namespace testing_support
