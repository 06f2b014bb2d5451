#pragma once
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"

namespace game {

// Every skin is an asset directly in this folder; the skins file names a skin by its asset name.
inline constexpr const char* SkinsDataFolder = "Data/SkinsData/";

// One skin of the catalogue: the model the player wears, the one shown on its pad, and its price. A
// premium skin is taken at no cost, its pad showing a badge in place of the price.
class SkinData : public engine::Asset {
public:
    engine::TemplateRef<engine::Animator> SkinModel;
    engine::TemplateRef<> SkinModelPreview;
    // 0 or more: content refuses a negative price, which would pay the player for the skin.
    int SkinCost = 0;
    bool IsPremium = false;

    // The skin of this asset name, looked up among the skins' assets only: a name that is not a plain asset
    // name (empty, or holding a folder separator) finds nothing, so a saved text never reaches another path.
    static const SkinData* FindByName(std::string_view name);

    template <class F> static void DeclareFields(F& f);
};

} // namespace game
