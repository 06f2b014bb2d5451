#pragma once
#include <string>

namespace garden_app {

// The file of the system's sans-serif TrueType font as fontconfig chooses it; empty when it has none.
std::string FindSansFont();

} // namespace garden_app
