#pragma once
#include <map>

#include "engine/content/Asset.h"
#include "engine/content/LocalizedText.h"
#include "engine/math/Color.h"
#include "game/economy/SeedRarityType.h"

namespace game {

using SeedRarityTypeDictionary = std::map<SeedRarityType, engine::Color>;
using SeedRarityTypeLocalizationDictionary = std::map<SeedRarityType, engine::LocalizedText>;

// The colour and the label of each rarity, as the shop shows them.
class SeedRarityTypeData : public engine::Asset {
public:
    game::SeedRarityTypeDictionary SeedRarityTypeDictionary;
    game::SeedRarityTypeLocalizationDictionary SeedRarityTypeLocalizationDictionary;

    template <class F>
    static void DeclareFields(F& f);
};

} // namespace game
