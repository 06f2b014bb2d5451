/*
 * Reads test fixtures from below GARDEN_TEST_DATA_DIR; one that cannot be read comes back as empty
 * bytes, not as an error.
 */
#pragma once
#include "engine/platform/Files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

inline std::string NrbfFixturePath(const std::string& name) {
    return std::string(GARDEN_TEST_DATA_DIR) + "/nrbf/" + name;
}

inline std::vector<std::uint8_t> NrbfFixture(const std::string& name) {
    return Files::ReadBytes(NrbfFixturePath(name)).value_or(std::vector<std::uint8_t>{});
}

} // namespace engine::test
