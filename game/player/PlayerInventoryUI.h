#pragma once
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/PlantItem.h"
#include "game/economy/PlantSeedItem.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PlayerInventory;
class Screen_UI;

// One cell of the inventory panel or the hot-swap bar: a plant item with its weight, or a seed stack
// with its count.
class PlayerInventoryItem_UI : public engine::Component {
public:
    void SetupItem(const PlantItemRef& plant);
    void SetupItem(const PlantSeedItemRef& seedData);
    void UpdateItem(const PlantSeedItemRef& seed);
    void OnItemSelect();
    void Select();
    void Deselect();
    void ChangeShopStatus(bool status) { _inShopStatus = status; }
    void DestroyItem();

    const PlantItemRef& PlantItem() const { return _plantItem; }
    const PlantSeedItemRef& SeedData() const { return _seedData; }
    bool IsSelected() const;

    engine::Event<PlayerInventoryItem_UI, PlayerInventoryItem_UI*> OnItemSelected;
    engine::Event<PlayerInventoryItem_UI, PlayerInventoryItem_UI*> OnItemSelectedInShop;

    // A weight as the cell shows it: two decimals at most, halves to even, no trailing zeros ("1.5 kg").
    static std::string WeightText(float kilograms);

    template <class F> static void DeclareFields(F& f);

private:
    void WireClick();

    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Image> itemIconImage;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemWeightText;
    engine::Ref<engine::Text> itemRarityTypeText;
    engine::Ref<engine::Image> backgroundBorderImage;
    const engine::AudioClip* selectClip = nullptr;

    PlantItemRef _plantItem;
    PlantSeedItemRef _seedData;
    bool _inShopStatus = false;
    bool _clickWired = false;
    engine::Ref<engine::AudioSource> _source;
};

// Marks the hot-swap bar's cells; nothing looks it up.
class PlayerHotSwapInventoryItem_UI : public engine::Component {};

// The HUD's references for the inventory screen.
struct PlayerInventoryUISettings {
    engine::Ref<Screen_UI> InventoryParent;
    engine::Ref<engine::RectTransform> InventoryItemsParent;
    engine::Ref<engine::RectTransform> HotSwapItemsParent;
    engine::Ref<engine::RectTransform> HotSwapParent;
    engine::TemplateRef<PlayerInventoryItem_UI> InventoryItemTemplate;
    float AudioSourceVolume = 1;
    const engine::AudioClip* InventoryOpenClip = nullptr;

    template <class F> static void DeclareFields(F& f) {
        f.Field("InventoryParent", &PlayerInventoryUISettings::InventoryParent)
            .Field("InventoryItemsParent", &PlayerInventoryUISettings::InventoryItemsParent)
            .Field("HotSwapItemsParent", &PlayerInventoryUISettings::HotSwapItemsParent)
            .Field("HotSwapParent", &PlayerInventoryUISettings::HotSwapParent)
            .Field("InventoryItemTemplate", &PlayerInventoryUISettings::InventoryItemTemplate)
            .Field("AudioSourceVolume", &PlayerInventoryUISettings::AudioSourceVolume)
            .Field("InventoryOpenClip", &PlayerInventoryUISettings::InventoryOpenClip);
    }
};

// Shows the inventory twice, as cells in the inventory panel and in the hot-swap bar, following the
// inventory's events only. Choosing a cell deselects the others, closes the panel and announces it.
class PlayerInventory_UI {
public:
    PlayerInventory_UI(const PlayerInventoryUISettings& settings, engine::Button* inventoryButton,
                       engine::Button* closeInventoryButton, PlayerInventory& inventory,
                       engine::AudioSource* source);

    void InteractInventory();
    void ShowInventory();
    void CloseInventory();
    void ShowHotSwapPanel();
    void HideHotSwapPanel();
    engine::RectTransform* GetFirstItemRectTransform() const;

    void AddUIItem(const PlantItemRef& plantItem);
    void RemoveUIItem(const PlantItemRef& plantItem);
    void AddSeedItemUI(const PlantSeedItemRef& seedData);
    void UpdateSeedItemUI(const PlantSeedItemRef& seed);
    void RemoveSeedUIItem(const PlantSeedItemRef& seedData);
    static PlayerInventoryItem_UI*
    FindSeedItem(const PlantSeedItemRef& seedItem,
                 const std::vector<engine::Ref<PlayerInventoryItem_UI>>& cells);
    void OnItemSelected(PlayerInventoryItem_UI* item);

    // The panel's cells in the order they were made; the sell screen switches them to shop mode.
    const std::vector<engine::Ref<PlayerInventoryItem_UI>>& InventoryItems() const { return _inventoryItems; }
    const std::vector<engine::Ref<PlayerInventoryItem_UI>>& HotSwapItems() const { return _hotSwapItems; }
    engine::Button* CloseInventoryButton() const { return _closeInventoryButton.Get(); }
    Screen_UI* InventoryScreen() const { return _settings.InventoryParent.Get(); }

    engine::Event<PlayerInventory_UI, PlayerInventoryItem_UI*> OnInventoryItemSelected;

private:
    // The two new cells of an entry, panel cell first.
    std::pair<PlayerInventoryItem_UI*, PlayerInventoryItem_UI*> MakeCells();
    void HideBarWhenEmpty();
    void Forward(PlayerInventoryItem_UI* cell);

    // A copy: the HUD that holds the record may go first when the scene ends.
    PlayerInventoryUISettings _settings;
    engine::Ref<engine::Button> _inventoryButton;
    engine::Ref<engine::RectTransform> _hotSwapTransform;
    std::vector<engine::Ref<PlayerInventoryItem_UI>> _inventoryItems;
    std::vector<engine::Ref<PlayerInventoryItem_UI>> _hotSwapItems;
    engine::Ref<engine::Button> _closeInventoryButton;
    engine::Ref<engine::AudioSource> _source;
    engine::Lifetime _life;
};

} // namespace game
