#include "game/shop/SkinData.h"

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"

namespace game {

template <class F> void SkinData::DeclareFields(F& f) {
    f.Field("SkinModel", &SkinData::SkinModel)
        .Field("SkinModelPreview", &SkinData::SkinModelPreview)
        .Field("SkinCost", &SkinData::SkinCost)
        .Field("IsPremium", &SkinData::IsPremium, false);
}

ENGINE_REGISTER_ASSET(SkinData);

namespace {

// Skins live directly in their folder, so that a name from the skins file finds each of them and nothing
// else; a negative price would pay the player for taking the skin.
void CheckSkins(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    for (const engine::Asset* a : db.AllAssets())
        if (auto* skin = dynamic_cast<const SkinData*>(a)) {
            std::string where = db.directory() + "/" + skin->path() + ".json: ";
            if (skin->path() != SkinsDataFolder + skin->name())
                errors.push_back(where + "expected skins directly in " + SkinsDataFolder);
            if (skin->SkinCost < 0) errors.push_back(where + "SkinCost: expected a price of 0 or more");
        }
}

[[maybe_unused]] const bool skinsChecked = engine::ContentDatabase::AddValidator(CheckSkins);

} // namespace

const SkinData* SkinData::FindByName(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return nullptr;
    return engine::Resources::Load<SkinData>(SkinsDataFolder + std::string(name));
}

} // namespace game
