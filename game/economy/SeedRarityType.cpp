/*
 * Supplies the rarity names, indexed by enum value: Rare is 2 and finds the third entry. Both
 * orders must change together.
 */
#include "game/economy/SeedRarityType.h"

#include <array>

namespace game {

std::span<const std::string_view> EnumNames(SeedRarityType) {
    static constexpr std::array<std::string_view, 7> names = {"Common",   "Uncommon", "Rare",     "Legendary",
                                                              "Mythical", "Divine",   "Prismatic"};
    return names;
}

} // namespace game
