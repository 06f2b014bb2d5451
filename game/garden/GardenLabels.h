#pragma once
#include <memory>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/IUpdatable.h"
#include "game/frame/PoolBase.h"
#include "game/frame/Screen_UI.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

class PlantSeedBase;

// A floating label over one plant: its name, its grow percent and a bar, turned toward the camera.
class GardenUIItem : public Screen_UI {
public:
    void OnCreate() override;
    void Update() override;

    void ProvidePlantInfo(PlantSeedBase* plantSeedBase);
    void HidePlantInfo(PlantSeedBase* plantSeedBase);
    void RotateUIItem(engine::Transform* plantTarget, engine::Transform* uiItem);

    engine::Event<GardenUIItem, GardenUIItem*> OnHide;

    template <class F>
    static void DeclareFields(F& f) {
        f.template Inherit<Screen_UI>()
            .Field("plantNameText", &GardenUIItem::plantNameText)
            .Field("plantProgressText", &GardenUIItem::plantProgressText)
            .Field("plantProgressBarImage", &GardenUIItem::plantProgressBarImage)
            .Optional("offset", &GardenUIItem::offset)
            .Optional("moveSpeed", &GardenUIItem::moveSpeed)
            .Optional("yRotationOffset", &GardenUIItem::yRotationOffset);
    }

protected:
    void OnHideEvent() override;

private:
    void ShowProgress();

    engine::Ref<engine::Text> plantNameText;
    engine::Ref<engine::Text> plantProgressText;
    engine::Ref<engine::Image> plantProgressBarImage;
    engine::Vector3 offset;
    float moveSpeed = 0.2f;
    float yRotationOffset = 0;
    engine::Ref<PlantSeedBase> _currentPlant;
    engine::Ref<engine::Transform> _cameraTransform;
    // The current plant's events, let go of when the label hides its plant or takes another.
    engine::Subscriptions _plantEvents;
};

// Keeps the pool of plant labels, filled at start, and parents the bots' name tags.
class GardenUIController : public engine::Component {
public:
    void Initialize();
    GardenUIItem* PreloadItem();
    void GetItem(GardenUIItem* item);
    void ReturnItem(GardenUIItem* item);
    // A label from the pool that goes back to it when its hide fade ends (once per hand-out).
    GardenUIItem* GetFreeItem();
    PoolBase::PoolBase<GardenUIItem>* Pool() const { return _itemPool.get(); }

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("gardenItemTemplate", &GardenUIController::gardenItemTemplate)
            .Field("preloadItemsCount", &GardenUIController::preloadItemsCount);
    }

private:
    engine::TemplateRef<GardenUIItem> gardenItemTemplate;
    int preloadItemsCount = 0;
    std::unique_ptr<PoolBase::PoolBase<GardenUIItem>> _itemPool;
};

// A serialisable settings class without fields; nothing refers to it.
struct GardenUISettings {};

// Registered with the tick loop right after the player; it has nothing to do in any tick.
class PlantsController : public IUpdatable {
public:
    void Tick() override {}
    void FixedTick() override {}
    void LateTick() override {}
};

} // namespace game
