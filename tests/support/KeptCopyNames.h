#pragma once
#include <string>

namespace testing_support {

// Puts an empty file under every name a damaged `path` could be kept as (NAME.bad, NAME.bad.1, ...,
// NAME.bad.9999), so that no copy of it can be kept.
void TakeEveryKeptCopyName(const std::string& path);

} // namespace testing_support
