/*
 * Drives the plant info panel from one current plant, which ProvidePlantInfo sets and Tick reads
 * each frame. Providing a plant opens the screen and moves the outline; the texts and bar are
 * filled by the next Tick that finds the screen open. ShowName and ShowProgress remember what they
 * last wrote and skip unchanged values.
 */
#include "game/player/PlayerPlantsInfoProvider.h"

#include <charconv>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Screen_UI.h"
#include "game/garden/PlantSeedBase.h"

namespace game {

// Can be const because the four references are mutable, so holders of a const settings record may
// still fill them in.
void PlantsInfoProviderSettings::ProvideUI(engine::Text* plantNameText, engine::Text* plantProgressText,
                                           engine::Image* plantProgressSliderImage,
                                           Screen_UI* infoScreen) const {
    PlantNameText = plantNameText;
    PlantProgressText = plantProgressText;
    PlantProgressSliderImage = plantProgressSliderImage;
    InfoScreen = infoScreen;
}

PlayerPlantsInfoProvider::PlayerPlantsInfoProvider(const PlantsInfoProviderSettings& settings)
    : _settings(&settings) {}

// A null plant clears the outline and the current plant, and the next Tick then hides the screen
// again.
void PlayerPlantsInfoProvider::ProvidePlantInfo(PlantSeedBase* plant) {
    // One plant is outlined at a time: the panel's plant.
    if (PlantSeedBase* previous = _currentPlant.Get(); previous && previous != plant)
        previous->DisableOutline();
    _currentPlant = plant;
    if (plant) plant->EnableOutline();
    if (Screen_UI* screen = _settings->InfoScreen.Get()) screen->Show();
}

// _currentPlant stays set, so Tick stops at its IsOpened check until the screen is shown again.
void PlayerPlantsInfoProvider::HidePlantInfo() {
    if (Screen_UI* screen = _settings->InfoScreen.Get()) screen->Hide();
    if (PlantSeedBase* plant = _currentPlant.Get()) plant->DisableOutline();
}

void PlayerPlantsInfoProvider::Tick() {
    Screen_UI* screen = _settings->InfoScreen.Get();
    PlantSeedBase* plant = _currentPlant.Get();
    if (!plant) {
        if (screen) screen->Hide();
        return;
    }
    if (!screen || !screen->IsOpened) return;
    ShowName(plant->GetPlantData());
    ShowProgress(plant->GetGrowProgress());
}

// Compares the kind, not the plant, so moving between two plants of one kind leaves the text
// alone.
void PlayerPlantsInfoProvider::ShowName(const PlantData* kind) {
    engine::Text* text = _settings->PlantNameText.Get();
    if (!text || !kind || kind == _shownKind) return;
    text->text = kind->PlantName;
    _shownKind = kind;
}

void PlayerPlantsInfoProvider::ShowProgress(int percent) {
    // _shownPercent starts at -1, so a first value of 0 is still written.
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    if (engine::Text* text = _settings->PlantProgressText.Get()) {
        // "{0}%": a few characters, written into the text's own buffer.
        char digits[16];
        // One byte is held back for the percent sign: 42 becomes "42%", and the bar fills to 0.42.
        auto end = std::to_chars(digits, digits + sizeof digits - 1, percent).ptr;
        *end++ = '%';
        text->text.assign(digits, end);
    }
    if (engine::Image* bar = _settings->PlantProgressSliderImage.Get())
        bar->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

} // namespace game
