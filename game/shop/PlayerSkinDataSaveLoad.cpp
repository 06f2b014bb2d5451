/*
 * Translates between skin assets in memory and the names in the skins file. Loading sorts each
 * saved name into an owned skin or a kept name, then hands the owned ones to the controller.
 * Saving writes both groups back, so a load has to come before the first save, or the kept names
 * would be missing from the new record.
 */
#include "game/shop/PlayerSkinDataSaveLoad.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/PlayerSkinSaveData.h"
#include "game/player/PlayerBehaviour.h"
#include "game/shop/SkinChangerController.h"
#include "game/shop/SkinData.h"

namespace game {

PlayerSkinDataSaveLoad::PlayerSkinDataSaveLoad(PlayerBehaviour& playerBehaviour,
                                               SkinChangerController& skinChangerController)
    : _playerBehaviour(&playerBehaviour), _skinChangerController(&skinChangerController) {}

void PlayerSkinDataSaveLoad::SavePlayerSkin() {
    const std::vector<const SkinData*>& owned = _skinChangerController->BuyedSkins();
    PlayerSkinSaveData record;
    // As long as the catalogue, or longer when more is owned than it sells.
    record.SkinsDataNames.resize(
        std::max(_skinChangerController->GetSkinControllerSettings().size(), owned.size() + _keptNames.size()));
    // One index runs through both loops. With a catalogue of 5, 3 owned skins and 1 kept name,
    // entries 0 to 2 are owned, 3 is the kept name and 4 stays null.
    std::size_t k = 0;
    for (const SkinData* skin : owned)
        record.SkinsDataNames[k++] = skin->name();
    for (const std::string& name : _keptNames)
        record.SkinsDataNames[k++] = name;
    if (const SkinData* worn = _playerBehaviour->CurrentSkinData) record.LastSkinDataName = worn->name();
    BinarySavingSystem::SavePlayerSkin(record);
}

void PlayerSkinDataSaveLoad::LoadPlayerSkins() {
    std::optional<PlayerSkinSaveData> record = BinarySavingSystem::LoadPlayerSkin();
    // Without a record nothing is handed over, and the controller keeps the state it has.
    if (!record) return;
    // Each name once: a file that repeats one a million times restores it once.
    std::vector<const SkinData*> owned;
    std::unordered_set<std::string> seen;
    auto take = [&](const std::string& name) {
        // The insert both tests and records the name, so a repeat reaches neither list.
        if (name.empty() || !seen.insert(name).second) return;
        if (const SkinData* skin = SkinData::FindByName(name)) owned.push_back(skin);
        else _keptNames.push_back(name);
    };
    // The whole array, whatever today's catalogue holds.
    for (const std::optional<std::string>& name : record->SkinsDataNames)
        if (name) take(*name);
    const std::string worn = record->LastSkinDataName.value_or("");
    // The worn skin goes through the same filter, so one missing from the saved array still
    // becomes owned, and an unknown one is kept. It comes last and so follows the array's names.
    take(worn);
    if (!_keptNames.empty())
        engine::Debug::Log(BinarySavingSystem::PlayerSkinPath() + ": " + std::to_string(_keptNames.size()) +
                           " owned skins this game has no asset for are kept in the file");
    _skinChangerController->LoadBuyedSkins(owned, SkinData::FindByName(worn));
}

void PlayerSkinDataSaveLoad::DeleteSaves() {
    BinarySavingSystem::DeletePlayerSkinSaves();
}

} // namespace game
