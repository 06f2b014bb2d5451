/*
 * Shows the bag as cells and turns clicks on them into the player's choice. Each plant or seed
 * stack gets two cells from one template, one in the inventory panel and one in the hot-swap bar,
 * and the bag's events add, update and remove both. A click travels from the cell's button through
 * its own event to PlayerInventory_UI, which clears the other borders, closes the panel and passes
 * the choice on. The screen must be built before the bag is restored, because it makes cells only
 * for items announced after it has subscribed.
 */
#include "game/player/PlayerInventoryUI.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/frame/Screen_UI.h"
#include "game/player/PlayerInventory.h"
#include "game/services/Ads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

template <class F> void PlayerInventoryItem_UI::DeclareFields(F& f) {
    f.Field("selectButton", &PlayerInventoryItem_UI::selectButton)
        .Field("itemIconImage", &PlayerInventoryItem_UI::itemIconImage)
        .Field("itemNameText", &PlayerInventoryItem_UI::itemNameText)
        .Field("itemWeightText", &PlayerInventoryItem_UI::itemWeightText)
        .Optional("itemRarityTypeText", &PlayerInventoryItem_UI::itemRarityTypeText)
        .Field("backgroundBorderImage", &PlayerInventoryItem_UI::backgroundBorderImage)
        .Optional("selectClip", &PlayerInventoryItem_UI::selectClip);
}

ENGINE_REGISTER_COMPONENT(PlayerInventoryItem_UI);
ENGINE_REGISTER_COMPONENT(PlayerHotSwapInventoryItem_UI);

// Rounds to hundredths and trims trailing zeros: 1.5 gives "1.50" and then "1.5 kg", and 2 gives
// "2.00" and then "2 kg". In the default rounding mode ties go to the even digit, so 0.125 shows
// as 0.12.
std::string PlayerInventoryItem_UI::WeightText(float kilograms) {
    // A float times 100 is exact in double precision, so the rounding sees the weight's exact value.
    double hundredths = std::nearbyint(static_cast<double>(kilograms) * 100.0);
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        // The loop stops at the decimal point at the latest, so the zeros of a whole number
        // survive: "10.00" becomes "10." and then "10". Text without a point is not trimmed at
        // all.
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative weight such as -0.001 rounds to negative zero, which prints with a minus
    // sign.
    if (s == "-0") s = "0";
    return s + " kg";
}

// Both SetupItem overloads call this, so the flag keeps a cell that is set up twice from handling
// each click twice. Without a button the flag stays clear, and a later setup can still wire the
// cell.
void PlayerInventoryItem_UI::WireClick() {
    if (_clickWired || !selectButton) return;
    _clickWired = true;
    selectButton->onClick.Subscribe(Life(), [this] { OnItemSelect(); });
}

void PlayerInventoryItem_UI::SetupItem(const PlantItemRef& plant) {
    _plantItem = plant;
    WireClick();
    const PlantData* kind = plant ? plant->PlantData : nullptr;
    if (itemIconImage) itemIconImage->sprite = kind ? kind->PlantIcon : nullptr;
    if (itemNameText) itemNameText->text = kind ? kind->PlantName : std::string();
    if (itemWeightText) itemWeightText->text = plant ? WeightText(plant->PlantWeight) : std::string();
    _source = GetComponent<engine::AudioSource>();
    Deselect();
}

void PlayerInventoryItem_UI::SetupItem(const PlantSeedItemRef& seedData) {
    _seedData = seedData;
    WireClick();
    const PlantSeedData* kind = seedData ? seedData->Data : nullptr;
    if (itemIconImage) itemIconImage->sprite = kind ? kind->SeedImage : nullptr;
    if (itemNameText) itemNameText->text = kind ? kind->SeedName : std::string();
    // A new stack's cell shows no count. The text appears with the first UpdateItem, so a stack
    // restored with 5 seeds is blank at its add event and reads "x5" after the update that
    // follows.
    if (itemWeightText) itemWeightText->text.clear();
    _source = GetComponent<engine::AudioSource>();
    Deselect();
}

// Refreshes the picture and texts only; the click wiring and the selection border stay as they
// were, so a selected stack remains selected while its count changes.
void PlayerInventoryItem_UI::UpdateItem(const PlantSeedItemRef& seed) {
    _seedData = seed;
    const PlantSeedData* kind = seed ? seed->Data : nullptr;
    if (itemIconImage) itemIconImage->sprite = kind ? kind->SeedImage : nullptr;
    if (itemNameText) itemNameText->text = kind ? kind->SeedName : std::string();
    if (itemWeightText) itemWeightText->text = seed ? "x" + std::to_string(seed->Amount) : std::string();
}

// In shop mode the click goes out on the other event, which PlayerInventory_UI does not subscribe
// to, so the panel stays open and the bag's choice is unchanged by it. The cell's own border is
// switched on last, after the handlers have cleared the others.
void PlayerInventoryItem_UI::OnItemSelect() {
    if (_inShopStatus)
        OnItemSelectedInShop.Raise(this);
    else
        OnItemSelected.Raise(this);
    if (_source) _source->PlayOneShot(selectClip);
    Select();
}

void PlayerInventoryItem_UI::Select() {
    if (backgroundBorderImage) backgroundBorderImage->SetEnabled(true);
}

void PlayerInventoryItem_UI::Deselect() {
    if (backgroundBorderImage) backgroundBorderImage->SetEnabled(false);
}

// The border image is the only record of the selection, so a cell without one never counts as
// selected.
bool PlayerInventoryItem_UI::IsSelected() const {
    return backgroundBorderImage && backgroundBorderImage->enabled();
}

void PlayerInventoryItem_UI::DestroyItem() {
    engine::Destroy(&gameObject());
}

PlayerInventory_UI::PlayerInventory_UI(const PlayerInventoryUISettings& settings,
                                       engine::Button* inventoryButton, engine::Button* closeInventoryButton,
                                       PlayerInventory& inventory, engine::AudioSource* source)
    : _settings(settings), _inventoryButton(inventoryButton), _hotSwapTransform(settings.HotSwapParent),
      _closeInventoryButton(closeInventoryButton), _source(source) {
    // The inventory hears a choice first, before the seeder and the tutorial subscribe.
    OnInventoryItemSelected.Subscribe(inventory.Life(), [&inventory](PlayerInventoryItem_UI* cell) {
        inventory.OnItemSelected(cell ? cell->PlantItem() : nullptr);
    });
    inventory.OnItemAdded.Subscribe(_life, [this](const PlantItemRef& i) { AddUIItem(i); });
    inventory.OnItemRemoved.Subscribe(_life, [this](const PlantItemRef& i) { RemoveUIItem(i); });
    inventory.OnSeedAdded.Subscribe(_life, [this](const PlantSeedItemRef& s) { AddSeedItemUI(s); });
    inventory.OnSeedUpdated.Subscribe(_life, [this](const PlantSeedItemRef& s) { UpdateSeedItemUI(s); });
    inventory.OnSeedRemoved.Subscribe(_life, [this](const PlantSeedItemRef& s) { RemoveSeedUIItem(s); });
    if (source) {
        source->playOnAwake = false;
        source->volume = settings.AudioSourceVolume;
    }
    if (inventoryButton) inventoryButton->onClick.Subscribe(_life, [this] { InteractInventory(); });
}

// Closing by the button may also call the ads service, once the key exists; closing through a
// choice goes straight to CloseInventory and skips both that and the sound. Without a screen
// nothing opens, but the clip still plays.
void PlayerInventory_UI::InteractInventory() {
    Screen_UI* panel = InventoryScreen();
    if (panel && panel->IsOpened) {
        CloseInventory();
        if (engine::Preferences::HasKey("Tutorial"))
            if (Ads* ads = Ads::Singleton()) ads->InventoryCloseInter();
    } else {
        ShowInventory();
    }
    if (_source) _source->PlayOneShot(_settings.InventoryOpenClip);
}

void PlayerInventory_UI::ShowInventory() {
    if (Screen_UI* panel = InventoryScreen()) panel->Show();
}

void PlayerInventory_UI::CloseInventory() {
    if (Screen_UI* panel = InventoryScreen()) panel->Hide();
}

// An empty bar stays hidden when asked to show, whereas HideHotSwapPanel hides it whatever it
// holds.
void PlayerInventory_UI::ShowHotSwapPanel() {
    if (_hotSwapTransform && !_hotSwapItems.empty()) _hotSwapTransform->gameObject().SetActive(true);
}

void PlayerInventory_UI::HideHotSwapPanel() {
    if (_hotSwapTransform) _hotSwapTransform->gameObject().SetActive(false);
}

// Gives the transform of the whole bar, not that of a cell in it.
engine::RectTransform* PlayerInventory_UI::GetFirstItemRectTransform() const {
    return _hotSwapTransform.Get();
}

std::pair<PlayerInventoryItem_UI*, PlayerInventoryItem_UI*> PlayerInventory_UI::MakeCells() {
    // Every added item switches the bar on, which undoes the hiding done when the last cell left.
    // It also brings back a bar hidden through HideHotSwapPanel.
    if (_hotSwapTransform) _hotSwapTransform->gameObject().SetActive(true);
    if (!_settings.InventoryItemTemplate) return {nullptr, nullptr};
    const engine::Template& cell = *_settings.InventoryItemTemplate;
    auto* panelCell = engine::Instantiate<PlayerInventoryItem_UI>(
        cell, _settings.InventoryItemsParent ? &_settings.InventoryItemsParent->transform() : nullptr);
    auto* barCell = engine::Instantiate<PlayerInventoryItem_UI>(
        cell, _settings.HotSwapItemsParent ? &_settings.HotSwapItemsParent->transform() : nullptr);
    return {panelCell, barCell};
}

// Passes a cell's choice on to this screen. A cell that is not forwarded can still be clicked and
// still gets its border, but the choice reaches neither the bag nor the other cells.
void PlayerInventory_UI::Forward(PlayerInventoryItem_UI* cell) {
    if (cell) cell->OnItemSelected.Subscribe(_life, [this](PlayerInventoryItem_UI* c) { OnItemSelected(c); });
}

void PlayerInventory_UI::AddUIItem(const PlantItemRef& plantItem) {
    auto [panelCell, barCell] = MakeCells();
    if (!panelCell || !barCell) return;
    panelCell->SetupItem(plantItem);
    barCell->SetupItem(plantItem);
    // A plant's panel cell chooses nothing outside shop mode: only its bar cell does.
    Forward(barCell);
    _hotSwapItems.emplace_back(barCell);
    _inventoryItems.emplace_back(panelCell);
}

// Unlike a plant, a seed stack can be chosen from the panel as well as from the bar, so both cells
// are forwarded.
void PlayerInventory_UI::AddSeedItemUI(const PlantSeedItemRef& seedData) {
    auto [panelCell, barCell] = MakeCells();
    if (!panelCell || !barCell) return;
    panelCell->SetupItem(seedData);
    barCell->SetupItem(seedData);
    Forward(panelCell);
    Forward(barCell);
    _hotSwapItems.emplace_back(barCell);
    _inventoryItems.emplace_back(panelCell);
}

// The two cells are separate objects that share one stack, so each list is searched on its own; a
// stack with no cell is passed over.
void PlayerInventory_UI::UpdateSeedItemUI(const PlantSeedItemRef& seed) {
    if (PlayerInventoryItem_UI* cell = FindSeedItem(seed, _inventoryItems)) cell->UpdateItem(seed);
    if (PlayerInventoryItem_UI* cell = FindSeedItem(seed, _hotSwapItems)) cell->UpdateItem(seed);
}

namespace {

template <class Match> void RemoveCell(std::vector<engine::Ref<PlayerInventoryItem_UI>>& cells, Match match) {
    auto it = std::find_if(cells.begin(), cells.end(),
                           [&](const engine::Ref<PlayerInventoryItem_UI>& c) { return c && match(*c); });
    if (it == cells.end()) return;
    // The pointer is taken before the erase, which invalidates the iterator. The cell leaves the
    // list before it is destroyed, so the list does not keep an entry for it.
    PlayerInventoryItem_UI* cell = it->Get();
    cells.erase(it);
    cell->DestroyItem();
}

} // namespace

// Plants and seeds share the bar, so it is hidden only once the last cell of either sort is gone.
void PlayerInventory_UI::HideBarWhenEmpty() {
    if (_hotSwapItems.empty()) HideHotSwapPanel();
}

void PlayerInventory_UI::RemoveSeedUIItem(const PlantSeedItemRef& seedData) {
    auto same = [&](const PlayerInventoryItem_UI& c) { return c.SeedData() == seedData; };
    RemoveCell(_inventoryItems, same);
    RemoveCell(_hotSwapItems, same);
    HideBarWhenEmpty();
}

void PlayerInventory_UI::RemoveUIItem(const PlantItemRef& plantItem) {
    // Compares the item itself, so of two plants of the same kind and weight only the one removed
    // from the bag loses its cells.
    auto same = [&](const PlayerInventoryItem_UI& c) { return c.PlantItem() == plantItem; };
    RemoveCell(_inventoryItems, same);
    RemoveCell(_hotSwapItems, same);
    HideBarWhenEmpty();
}

PlayerInventoryItem_UI*
PlayerInventory_UI::FindSeedItem(const PlantSeedItemRef& seedItem,
                                 const std::vector<engine::Ref<PlayerInventoryItem_UI>>& cells) {
    for (const engine::Ref<PlayerInventoryItem_UI>& cell : cells)
        if (cell && cell->SeedData() == seedItem) return cell.Get();
    return nullptr;
}

// Compares cells, not items: choosing a stack in the bar also clears the border of the same
// stack's cell in the panel. The panel is told to close before the choice is announced, so a
// listener that opens a screen of its own does so after that.
void PlayerInventory_UI::OnItemSelected(PlayerInventoryItem_UI* item) {
    for (const auto& cell : _inventoryItems)
        if (cell && cell.Get() != item) cell->Deselect();
    for (const auto& cell : _hotSwapItems)
        if (cell && cell.Get() != item) cell->Deselect();
    CloseInventory();
    OnInventoryItemSelected.Raise(item);
}

} // namespace game
