/*
 * Shows growth labels over plants and recycles them through a pool. A label is taken from the
 * controller, bound to a plant, and then follows that plant in each update, reading its progress
 * and model scale. When the plant is harvested, finished or removed, the label shrinks; only when
 * its screen has hidden does it raise the event that sends it back to the pool.
 */
#include "game/garden/GardenLabels.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/TweenTool.h"
#include "game/garden/PlantSeedBase.h"

#include <algorithm>
#include <memory>

namespace game {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(GardenUIItem);
ENGINE_REGISTER_COMPONENT(GardenUIController);

void GardenUIItem::OnCreate() {
    Screen_UI::OnCreate();
    // Looked up once, at creation; without a camera the label simply never turns.
    if (engine::Camera* cam = engine::Camera::main()) _cameraTransform = &cam->transform();
}

void GardenUIItem::ShowProgress() {
    // The text takes the whole percent, the bar a fraction: 45 gives "45 %" and a fill of 0.45.
    int percent = _currentPlant->GetGrowProgress();
    if (plantProgressText) plantProgressText->text = std::to_string(percent) + " %";
    if (plantProgressBarImage) plantProgressBarImage->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

void GardenUIItem::ProvidePlantInfo(PlantSeedBase* plant) {
    if (!plant) return;
    Show();
    transform().SetLocalScale(Vector3::zero());
    TweenTool::ScaleTool(Vector3::zero(), Vector3::one(), tweenData, &transform(), nullptr);
    // The old plant's events go first, otherwise its harvest would hide a label that already
    // belongs to another plant.
    _plantEvents.Clear();
    _currentPlant = plant;
    auto hide = [this](PlantSeedBase* p) { HidePlantInfo(p); };
    _plantEvents += plant->OnPlantHarvested.Connect(Life(), hide);
    _plantEvents += plant->OnPlantGrowFinished.Connect(Life(), hide);
    _plantEvents += plant->OnPlantRemoved.Connect(Life(), hide);
    const PlantData* kind = plant->GetPlantData();
    if (plantNameText) plantNameText->text = kind ? kind->PlantName : std::string();
    ShowProgress();
}

// Shrinks the label and keeps it open with its plant; only Hide ends its hand-out.
void GardenUIItem::HidePlantInfo(PlantSeedBase*) {
    _plantEvents.Clear();
    TweenTool::ScaleTool(Vector3::one(), Vector3::zero(), tweenData, &transform(), nullptr);
}

void GardenUIItem::OnHideEvent() {
    Screen_UI::OnHideEvent();
    OnHide.Raise(this);
}

void GardenUIItem::RotateUIItem(engine::Transform* plantTarget, engine::Transform* uiItem) {
    if (!plantTarget || !uiItem) return;
    Vector3 direction = plantTarget->position() - uiItem->position();
    // Too short a direction has no usable heading; the limit is on the squared length, so it means
    // 0.000001 units.
    if (direction.SqrMagnitude() < 1e-12f) return;
    float yaw = engine::Quaternion::LookRotation(direction).EulerAngles().y + yRotationOffset;
    engine::Quaternion to = engine::Quaternion::Euler(0, yaw, 0);
    uiItem->SetLocalRotation(engine::Quaternion::Slerp(uiItem->rotation(), to, engine::Time::deltaTime() * 100.0f));
}

void GardenUIItem::Update() {
    PlantSeedBase* plant = _currentPlant.Get();
    if (!plant) return;
    if (plantProgressBarImage && plantProgressBarImage->fillAmount() < 1) RotateUIItem(_cameraTransform.Get(), &transform());
    engine::Transform* model = plant->GetModelTransform();
    if (!IsOpened || !model) return;
    ShowProgress();
    Vector3 scale = model->localScale();
    // The model's scale moves the target too, so a taller model lifts the label: plant at y 0,
    // offset.y 0.5 and scale.y 1 give 2, as offset.y enters twice.
    Vector3 target = plant->transform().position() + offset + Vector3{scale.x, scale.y + offset.y, 0};
    // The step is a share of the remaining way per frame, not per second: at 0.2, about a third of
    // the distance is left after five frames. The clamp keeps the unclamped lerp from
    // overshooting.
    transform().SetLocalPosition(Vector3::LerpUnclamped(transform().localPosition(), target, std::clamp(moveSpeed, 0.0f, 1.0f)));
}

void GardenUIController::Initialize() {
    // Must run before labels are asked for; until then GetFreeItem returns null.
    _itemPool = std::make_unique<PoolBase::PoolBase<GardenUIItem>>(
        [this] { return PreloadItem(); }, [this](GardenUIItem* i) { GetItem(i); },
        [this](GardenUIItem* i) { ReturnItem(i); }, preloadItemsCount);
}

GardenUIItem* GardenUIController::PreloadItem() {
    if (!gardenItemTemplate) return nullptr;
    return engine::Engine::Current()->scene().Instantiate<GardenUIItem>(*gardenItemTemplate, &transform());
}

void GardenUIController::GetItem(GardenUIItem* item) {
    if (item) item->gameObject().SetActive(true);
}

void GardenUIController::ReturnItem(GardenUIItem* item) {
    if (item) item->gameObject().SetActive(false);
}

GardenUIItem* GardenUIController::GetFreeItem() {
    if (!_itemPool) return nullptr;
    GardenUIItem* item = _itemPool->Get();
    if (!item) return nullptr;
    // One return per hand-out.
    item->OnHide.SubscribeOnce(Life(), [this](GardenUIItem* label) {
        if (_itemPool) _itemPool->Return(label);
    });
    return item;
}

} // namespace game
