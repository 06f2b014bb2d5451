#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "game/shop/SkinChangeItem.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class PlayerBehaviour;
class PlayerSkinDataSaveLoad;
class SkinData;

// The skin area's authored settings: the catalogue in pad order, the area and pad templates, and where
// the pads stand. The row runs along the area's local z axis, from StartXPosition down by XOffset a pad.
class SkinChangerControllerSettings : public engine::Asset {
public:
    std::vector<const SkinData*> SkinsData;
    engine::TemplateRef<> ControllerTemplate;
    float StartXPosition = 0;
    float XOffset = 0;
    engine::TemplateRef<SkinChangeItem> SkinChangeItemTemplate;

    template <class F> static void DeclareFields(F& f);
};

// The skin pads: lays one pad per catalogue skin in the area, records the skins owned in the order first
// put on, and has the skins file written whenever a pad puts its skin on.
class SkinChangerController {
public:
    SkinChangerController(const SkinChangerControllerSettings& settings, engine::GameObject* controllerObject,
                          PlayerBehaviour& playerBehaviour);

    // Lays out the pads, then restores the owned skins and the one worn when the skins file exists.
    void ProvideSavings(PlayerSkinDataSaveLoad& saveLoad);
    void SpawnSkinItems();
    void OnItemCollided(SkinChangeItem& skinItem);
    // Every owned skin is kept, with or without a pad, in the order given; the worn one goes back on
    // (through its pad when it has one).
    void LoadBuyedSkins(const std::vector<const SkinData*>& buyedSkins, const SkinData* lastBuyedSkin);

    // The catalogue.
    const std::vector<const SkinData*>& GetSkinControllerSettings() const { return _settings->SkinsData; }
    // Each owned skin once, in the order first put on or restored.
    const std::vector<const SkinData*>& BuyedSkins() const { return _buyedSkins; }
    // The pads, in catalogue order.
    const std::vector<engine::Ref<SkinChangeItem>>& SkinItems() const { return _skinItems; }

private:
    void Own(const SkinData* skin);

    const SkinChangerControllerSettings* _settings;
    engine::Ref<engine::GameObject> _controllerObject;
    std::vector<engine::Ref<SkinChangeItem>> _skinItems;
    PlayerSkinDataSaveLoad* _saveLoad = nullptr;
    PlayerBehaviour* _playerBehaviour;
    std::vector<const SkinData*> _buyedSkins;
    engine::Lifetime _life;
};

} // namespace game
