#pragma once
#include "engine/content/ProjectSettings.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class PlantSeedBase;
class PlantData;
class Screen_UI;

// The plant info panel's settings. Only the ray fields are authored; the HUD's panel and texts are
// written in when the player is built, so this record is one of the few the game changes at run time.
struct PlantsInfoProviderSettings {
    // Authored, but the panel casts no ray of its own.
    float RaycastLenght = 0;
    engine::LayerSet RaycastLayerMask;
    mutable engine::Ref<engine::Text> PlantNameText;
    mutable engine::Ref<engine::Text> PlantProgressText;
    mutable engine::Ref<engine::Image> PlantProgressSliderImage;
    mutable engine::Ref<Screen_UI> InfoScreen;

    void ProvideUI(engine::Text* plantNameText, engine::Text* plantProgressText,
                   engine::Image* plantProgressSliderImage, Screen_UI* infoScreen) const;

    template <class F> static void DeclareFields(F& f) {
        f.Optional("RaycastLenght", &PlantsInfoProviderSettings::RaycastLenght)
            .Optional("RaycastLayerMask", &PlantsInfoProviderSettings::RaycastLayerMask);
    }
};

// Shows the watered plant on the HUD's panel: its name, its whole percent and a bar, while the plant's
// outline is on. Closing the panel keeps the plant; a plant that is gone closes the panel.
class PlayerPlantsInfoProvider {
public:
    explicit PlayerPlantsInfoProvider(const PlantsInfoProviderSettings& settings);

    void ProvidePlantInfo(PlantSeedBase* plant);
    void HidePlantInfo();
    void Tick();

    PlantSeedBase* CurrentPlant() const { return _currentPlant.Get(); }

private:
    void ShowName(const PlantData* kind);
    void ShowProgress(int percent);

    const PlantsInfoProviderSettings* _settings;
    engine::Ref<PlantSeedBase> _currentPlant;
    // What the panel shows now, so a frame rewrites the texts only when they change.
    const PlantData* _shownKind = nullptr;
    int _shownPercent = -1;
};

} // namespace game
