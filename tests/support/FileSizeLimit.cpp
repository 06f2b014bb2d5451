#include "tests/support/FileSizeLimit.h"

#include <csignal>

namespace testing_support {

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    // Without this the first write past the limit would end the test program.
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limit = _old;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
}

} // namespace testing_support
