#pragma once
#include <span>
#include <string_view>

namespace game {

// The rarity scale of the seed kinds, lowest first.
enum class SeedRarityType : int { Common, Uncommon, Rare, Legendary, Mythical, Divine, Prismatic };
std::span<const std::string_view> EnumNames(SeedRarityType);

} // namespace game
