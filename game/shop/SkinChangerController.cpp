/*
 * Lays out the skin pads and keeps the list of owned skins. ProvideSavings starts it: the pads are
 * spawned first, then a saved file is loaded if there is one, and LoadBuyedSkins matches the
 * restored skins to those pads. Purchases and restored skins share one path, a pad's
 * OnItemCollided event, which adds the skin to _buyedSkins and has the file written.
 */
#include "game/shop/SkinChangerController.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/shop/PlayerSkinDataSaveLoad.h"
#include "game/shop/SkinData.h"

namespace game {

template <class F> void SkinChangerControllerSettings::DeclareFields(F& f) {
    f.Field("SkinsData", &SkinChangerControllerSettings::SkinsData)
        .Field("ControllerTemplate", &SkinChangerControllerSettings::ControllerTemplate)
        .Field("StartXPosition", &SkinChangerControllerSettings::StartXPosition)
        .Field("XOffset", &SkinChangerControllerSettings::XOffset)
        .Field("SkinChangeItemTemplate", &SkinChangerControllerSettings::SkinChangeItemTemplate);
}

ENGINE_REGISTER_ASSET(SkinChangerControllerSettings);

namespace {

// A pad without a skin would stand empty, selling nothing.
void CheckSkinCatalogue(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    // A null third entry is reported as SkinsData[2]; the loop goes on after it, so one run names
    // all the gaps.
    for (const engine::Asset* a : db.AllAssets())
        if (auto* s = dynamic_cast<const SkinChangerControllerSettings*>(a))
            for (std::size_t i = 0; i < s->SkinsData.size(); ++i)
                if (!s->SkinsData[i])
                    errors.push_back(db.directory() + "/" + s->path() + ".json: SkinsData[" + std::to_string(i) +
                                     "]: expected a skin");
}

// Exists for its initializer, which registers the check during static initialization; nothing
// reads the value.
[[maybe_unused]] const bool skinCatalogueChecked = engine::ContentDatabase::AddValidator(CheckSkinCatalogue);

} // namespace

SkinChangerController::SkinChangerController(const SkinChangerControllerSettings& settings,
                                             engine::GameObject* controllerObject,
                                             PlayerBehaviour& playerBehaviour)
    : _settings(&settings), _controllerObject(controllerObject), _playerBehaviour(&playerBehaviour) {}

// The order matters: _saveLoad is set before a pad's event can ask for a write, and the pads exist
// before loading looks them up. With no file the pads stay locked. A second call would spawn a
// second row of pads.
void SkinChangerController::ProvideSavings(PlayerSkinDataSaveLoad& saveLoad) {
    _saveLoad = &saveLoad;
    SpawnSkinItems();
    if (BinarySavingSystem::IsPlayerSkinFileExist()) saveLoad.LoadPlayerSkins();
}

void SkinChangerController::SpawnSkinItems() {
    if (!_settings->SkinChangeItemTemplate) return;
    engine::GameObject* area = _controllerObject.Get();
    const std::vector<const SkinData*>& skins = _settings->SkinsData;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        auto* pad = engine::Instantiate<SkinChangeItem>(*_settings->SkinChangeItemTemplate,
                                                        area ? &area->transform() : nullptr);
        if (!pad) continue;
        // Along the area's z axis, whatever the settings' names say.
        engine::Transform& place = pad->transform();
        // A start of 6 and an offset of 3 put the first three pads at z 6, 3 and 0. A pad that
        // could not be made leaves its place empty, since the index still counts it.
        place.SetLocalPosition(
            {0, place.localPosition().y, _settings->StartXPosition - _settings->XOffset * static_cast<float>(i)});
        pad->SetupSkinItem(skins[i]);
        pad->InitializePlayer(_playerBehaviour);
        pad->OnItemCollided.Subscribe(_life, [this](SkinChangeItem& item) { OnItemCollided(item); });
        _skinItems.emplace_back(pad);
    }
}

// The other pads are released so that their skins can be put on again, and the skin joins the list
// before the write is asked for.
void SkinChangerController::OnItemCollided(SkinChangeItem& skinItem) {
    for (const engine::Ref<SkinChangeItem>& ref : _skinItems)
        if (SkinChangeItem* pad = ref.Get(); pad && pad != &skinItem) pad->UnCollide();
    Own(skinItem.SkinData());
    if (_saveLoad) _saveLoad->SavePlayerSkin();
}

// A null or a skin already listed changes nothing, which matters because an owned pad announces
// its skin again when it is walked into.
void SkinChangerController::Own(const SkinData* skin) {
    if (skin && std::find(_buyedSkins.begin(), _buyedSkins.end(), skin) == _buyedSkins.end())
        _buyedSkins.push_back(skin);
}

void SkinChangerController::LoadBuyedSkins(const std::vector<const SkinData*>& buyedSkins,
                                           const SkinData* lastBuyedSkin) {
    // The skin worn was paid for like any other, whether or not the list says so.
    std::vector<const SkinData*> owned = buyedSkins;
    // With A and B in the list and C worn, owned becomes A, B, C. It is a copy, so the loop over
    // it is not disturbed when the pads' events grow _buyedSkins.
    if (lastBuyedSkin && std::find(owned.begin(), owned.end(), lastBuyedSkin) == owned.end())
        owned.push_back(lastBuyedSkin);
    engine::Debug::Log("Owned skins: " + std::to_string(owned.size()));

    bool wornOnAPad = false;
    // Skins are matched by address, so both sides must point at the same asset.
    for (const engine::Ref<SkinChangeItem>& ref : _skinItems)
        if (SkinChangeItem* pad = ref.Get(); pad && lastBuyedSkin && pad->SkinData() == lastBuyedSkin) {
            pad->LoadLastPlayerSkin();
            wornOnAPad = true;
        }
    // No pad sells it any more, yet it is still what the player chose to wear.
    if (lastBuyedSkin && !wornOnAPad) SkinChangeItem::PutOn(*lastBuyedSkin, *_playerBehaviour);

    // The worn skin is in owned too, so its pad, dressed above without an event, gets its skin
    // recorded here.
    for (const SkinData* skin : owned) {
        auto pad = std::find_if(_skinItems.begin(), _skinItems.end(),
                                [skin](const engine::Ref<SkinChangeItem>& p) { return p && p->SkinData() == skin; });
        // A pad records its skin and has the file written; one without a pad is kept all the same.
        if (pad != _skinItems.end()) (*pad)->LoadSkin();
        else Own(skin);
    }
    // The pads' writes each held the list so far; this one holds all of it.
    if (_saveLoad) _saveLoad->SavePlayerSkin();
}

} // namespace game
