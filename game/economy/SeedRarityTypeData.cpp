/*
 * Registers the rarity table as an asset and reads its two maps, colours and labels, each under
 * its own key. Neither may be left out.
 */
#include "game/economy/SeedRarityTypeData.h"

#include "engine/content/Content.h"

namespace game {

template <class F>
void SeedRarityTypeData::DeclareFields(F& f) {
    f.Field("SeedRarityTypeDictionary", &SeedRarityTypeData::SeedRarityTypeDictionary)
        .Field("SeedRarityTypeLocalizationDictionary", &SeedRarityTypeData::SeedRarityTypeLocalizationDictionary);
}

ENGINE_REGISTER_ASSET(SeedRarityTypeData);

} // namespace game
