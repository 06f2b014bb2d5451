/*
 * Takes names beside `path` one by one and throws at the first that cannot be opened.
 */
#include "tests/support/KeptCopyNames.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

void TakeEveryKeptCopyName(const std::string& path) {
    for (int n = 0; n < 10000; ++n) {
        std::string name = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        // Without O_EXCL or O_TRUNC, an existing file is accepted with its contents kept.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot create " + name);
        ::close(fd);
    }
}

} // namespace testing_support
