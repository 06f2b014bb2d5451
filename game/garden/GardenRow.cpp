/*
 * Runs one row of a garden: it takes plants from a pool, places them, listens to their events and
 * passes those on as the row's own events. The list of standing plants and the list of
 * subscriptions are kept in step with the pool, so a plant that goes back is neither listed nor
 * listened to. Saved plants come in by a second path, which sets their growth before the row
 * listens. Apart from this, the row flashes its body as a hint after the first purchase, using a
 * timer routine and the per-frame update.
 */
#include "game/garden/GardenRow.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/economy/FirstItemBuySignal.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlantSeedItem.h"
#include "game/frame/DateTimeTool.h"
#include "game/garden/Garden.h"
#include "game/garden/PlantSeedBase.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

template <class F> void GardenRowSettings::DeclareFields(F& f) {
    f.Field("Capacity", &GardenRowSettings::Capacity)
        .Field("BlinkingCount", &GardenRowSettings::BlinkingCount)
        .Field("BlinkingIntensity", &GardenRowSettings::BlinkingIntensity)
        .Field("BlinkingDuration", &GardenRowSettings::BlinkingDuration)
        .Optional("BlinkingColor", &GardenRowSettings::BlinkingColor)
        .Optional("DefaultColor", &GardenRowSettings::DefaultColor)
        .Field("PlantSeedBaseTemplate", &GardenRowSettings::PlantSeedBaseTemplate)
        .Field("PlantsPreloadCount", &GardenRowSettings::PlantsPreloadCount)
        .Optional("RotateYOffset", &GardenRowSettings::RotateYOffset);
}

template <class F> void GardenRow::DeclareFields(F& f) {
    f.Field("settings", &GardenRow::settings);
}

ENGINE_REGISTER_ASSET(GardenRowSettings);
ENGINE_REGISTER_COMPONENT(GardenRow);

namespace {

// A capacity past the bound makes every save of the garden fail (or the places fail to fit in memory); a
// pool made in advance beyond the places only costs the start.
void CheckGardenRowSettings(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    // The preload count is compared only when the capacity itself is valid, so an asset gets at
    // most one error here: capacity 10 with preload 12 reports the preload, capacity -1 reports
    // only the capacity.
    for (const engine::Asset* a : db.AllAssets())
        if (auto* r = dynamic_cast<const GardenRowSettings*>(a)) {
            std::string where = db.directory() + "/" + r->path() + ".json: ";
            if (r->Capacity < 0 || r->Capacity > GardenRowSettings::kMaxCapacity)
                errors.push_back(where + "Capacity: expected 0 to " +
                                 std::to_string(GardenRowSettings::kMaxCapacity) + " places");
            else if (r->PlantsPreloadCount < 0 || r->PlantsPreloadCount > r->Capacity)
                errors.push_back(where + "PlantsPreloadCount: expected 0 to the row's Capacity (" +
                                 std::to_string(r->Capacity) + ")");
        }
}

// The constant exists for its initialiser, which registers the check during static initialisation;
// its value is not read.
[[maybe_unused]] const bool gardenRowSettingsChecked =
    engine::ContentDatabase::AddValidator(CheckGardenRowSettings);

} // namespace

void GardenRow::Awake() {
    // The row works on copies because the blink count is used up while running; counting down in
    // the settings would change the asset for other rows that share it.
    if (settings) {
        _capacity = settings->Capacity;
        _blinkingCounts = settings->BlinkingCount;
        _blinkingIntensity = settings->BlinkingIntensity;
        _blinkingDuration = settings->BlinkingDuration;
    }
    _bodyRenderer = GetComponent<engine::Renderer>();
    _plantsPool = std::make_unique<PoolBase::PoolBase<PlantSeedBase>>(
        [this] { return PreloadItem(); }, [this](PlantSeedBase* p) { GetItem(p); },
        [this](PlantSeedBase* p) { ReturnItem(p); }, settings ? settings->PlantsPreloadCount : 0);
    engine::Debug::Log("Pool Created");
}

// From the row's first active frame, not its creation: the rows of a garden hidden from the start (the
// tutorial's) do not hint at a purchase made while nobody sees them. A destroyed row hears nothing more.
void GardenRow::Start() {
    FirstItemBuySignal::OnFirstItemBuy.Subscribe(Life().Watch(), [this] { OnFirstPlantBuy(); });
}

PlantSeedBase* GardenRow::PreloadItem() {
    if (!settings || !settings->PlantSeedBaseTemplate) return nullptr;
    return engine::Instantiate<PlantSeedBase>(*settings->PlantSeedBaseTemplate);
}

void GardenRow::GetItem(PlantSeedBase* item) {
    if (item) item->gameObject().SetActive(true);
}

// The row stops listening before the plant resets itself, so events raised by the reset or later,
// in another use of the plant, do not reach this row through the old subscriptions.
void GardenRow::ReturnItem(PlantSeedBase* item) {
    if (!item) return;
    Forget(item);
    item->OnPlantReturned();
    item->gameObject().SetActive(false);
}

// Call it once per hand-out from the pool. The subscriptions are stored beside their plant so that
// Forget can drop exactly these; left in place, they would make a reused plant call the handlers
// twice.
void GardenRow::Listen(PlantSeedBase* plant) {
    Listening l{plant, {}};
    l.events += plant->OnPlantHarvested.Connect(Life(), [this](PlantSeedBase* p) { OnPlantHarvested(p); });
    l.events += plant->OnPlantPicked.Connect(Life(), [this](PlantSeedBase*) {
        // The crop is in the bag from the tap on, so the garden saves now, without it: a quit during the
        // shrink must not leave it in the bag and standing in the row too. A kind that regrows saves its
        // restart in place, so a restart does not offer it ripe again.
        OnHarvested.Raise();
    });
    l.events += plant->OnPlantRemoved.Connect(Life(), [this](PlantSeedBase* p) { OnPlantRemoved(p); });
    l.events += plant->OnPlantGrowFinished.Connect(Life(), [this](PlantSeedBase* p) { OnGrowFinished(p); });
    _listening.push_back(std::move(l));
}

void GardenRow::Forget(PlantSeedBase* plant) {
    auto it = std::find_if(_listening.begin(), _listening.end(),
                           [plant](const Listening& l) { return l.plant == plant; });
    if (it != _listening.end()) _listening.erase(it);
}

bool GardenRow::IsGardenOpened() const {
    return _garden && _garden->Opened();
}

void GardenRow::Plant(Vector3 position, engine::Transform* playerTransform, const PlantSeedItem& seedItem) {
    PlantSeedBase* plant = _plantsPool ? _plantsPool->Get() : nullptr;
    if (!plant) return;
    // The position has to be set before the turn, which is worked out from where the plant stands.
    plant->transform().SetPosition(position);
    plant->Plant(seedItem.Data ? seedItem.Data->PlantData : nullptr);
    RotatePlant(playerTransform, &plant->transform());
    Listen(plant);
    _plants.emplace_back(plant);
    // Raised last, so that a listener that reads or saves the row already finds the new plant in
    // the list.
    OnPlanted.Raise(plant);
}

void GardenRow::RotatePlant(engine::Transform* player, engine::Transform* plant) {
    if (!player || !plant) return;
    // Only the yaw of this direction is used, so a difference in height between player and plant
    // does not tilt the plant.
    Vector3 direction = player->position() - plant->position();
    float yaw = engine::Quaternion::LookRotation(direction).EulerAngles().y +
                (settings ? settings->RotateYOffset : 0);
    engine::Quaternion target = engine::Quaternion::Euler(0, yaw, 0);
    plant->SetLocalRotation(
        engine::Quaternion::Slerp(plant->rotation(), target, engine::Time::deltaTime() * 100.0f));
}

namespace {

// Takes out the first match and keeps the order of the others; a plant that is not listed changes
// nothing.
void Drop(std::vector<engine::Ref<PlantSeedBase>>& plants, PlantSeedBase* plant) {
    auto it = std::find_if(plants.begin(), plants.end(), [plant](const auto& p) { return p.Is(plant); });
    if (it != plants.end()) plants.erase(it);
}

} // namespace

void GardenRow::OnPlantRemoved(PlantSeedBase* plant) {
    if (_plantsPool) _plantsPool->Return(plant);
    Drop(_plants, plant);
    // Announced after the plant has left the list, so a save started by this event does not
    // include it.
    OnRemoved.Raise();
}

// The end of the shrink: the harvest itself was announced (and saved) at the tap.
void GardenRow::OnPlantHarvested(PlantSeedBase* plantSeedBase) {
    const PlantData* kind = plantSeedBase->GetPlantData();
    // Other kinds keep their place here: they stay listed, listened to and out of the pool, ready
    // for their next growth.
    if (!kind || kind->HarvestType != HarvestType::Harvestable) return;
    Drop(_plants, plantSeedBase);
    if (_plantsPool) _plantsPool->Return(plantSeedBase);
}

void GardenRow::OnGrowFinished(PlantSeedBase*) {
    OnGrowed.Raise();
}

void GardenRow::LoadSavedPlants(const std::vector<const PlantData*>& plantsData,
                                const std::vector<Vector3>& plantsPosition,
                                const std::vector<float>& plantsGrowProgress) {
    engine::Debug::Log("Loaded Saved Plants");
    // The three lists are read in parallel and the shortest one sets the count: 3 kinds, 3
    // positions and 2 progress values restore 2 plants.
    std::size_t count = std::min({plantsData.size(), plantsPosition.size(), plantsGrowProgress.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // A full row ends the loading, and the remaining entries are dropped without a message.
        if (!HasFreePlaces()) return;
        PlantSeedBase* plant = _plantsPool ? _plantsPool->Get() : nullptr;
        if (!plant) return;
        plant->Plant(plantsData[i]);
        plant->transform().SetPosition(plantsPosition[i]);
        // Two calls on purpose: first the counter as it was saved, then the seconds passed since
        // the last quit.
        plant->InitializeGrowTime(plantsGrowProgress[i]);
        plant->InitializeGrowTime(InitializeLastLaunchTime());
        // Listening begins only after growth is restored, so a plant that ripens through the time
        // away does not raise the row's events during loading. OnPlanted is not raised for
        // restored plants either.
        Listen(plant);
        _plants.emplace_back(plant);
    }
}

float GardenRow::InitializeLastLaunchTime() {
    return static_cast<float>(DateTimeTool::SecondsSinceLastQuit());
}

void GardenRow::OnFirstPlantBuy() {
    // A row in a garden that is still locked ignores the purchase, and does not hint later when
    // the garden opens.
    if (IsGardenOpened()) SetupTimer(1);
}

void GardenRow::SetupTimer(float startTime) {
    engine::Preferences::SetInt("FirstPlantBuy", 1);
    _timerDuration = startTime;
    // The routine is tied to the row's lifetime, since it keeps using the row's members after each
    // wait.
    engine::Scheduler::Current().Start(LaunchTimer(), Life().Watch());
}

engine::Routine GardenRow::LaunchTimer() {
    // Counts in whole seconds, so fractions round up: 1 waits once, while 2.5 waits three times
    // (1.5, 0.5, -0.5).
    while (_timerDuration > 0) {
        co_await engine::WaitForSeconds{1};
        _timerDuration -= 1;
    }
    LaunchBlinking();
}

void GardenRow::LaunchBlinking() {
    _damaged = true;
    // With a count of 3, the flashes leave 2, 1 and 0, and the last starts no timer: three
    // flashes, one second from start to start. A count of 0 still flashes once, because the test
    // comes after the flash has begun.
    --_blinkingCounts;
    _blinkingTimer = _blinkingDuration;
    if (_blinkingCounts >= 1) SetupTimer(1);
}

void GardenRow::Update() {
    if (!_bodyRenderer || !settings) return;
    engine::Material& material = _bodyRenderer->material();
    if (_damaged) {
        _blinkingTimer -= engine::Time::deltaTime();
        // A flash of no length ends at once instead of dividing by zero.
        float left =
            _blinkingDuration > 0 ? std::clamp(_blinkingTimer / _blinkingDuration, 0.0f, 1.0f) : 0.0f;
        if (_blinkingDuration <= 0) _blinkingTimer = 0;
        // The flash starts at full intensity and fades in a straight line: intensity 2 and
        // duration 0.5 with 0.25 left give a factor of 1, the plain blinking colour. Alpha is
        // scaled as well.
        float factor = _blinkingIntensity * left;
        const engine::Color& c = settings->BlinkingColor;
        material.color = engine::Color{c.r * factor, c.g * factor, c.b * factor, c.a * factor};
    }
    // This also holds after a flash has run out, so the default colour is written again every
    // frame until the next one, and a colour set elsewhere on this material would not last.
    if (_blinkingTimer <= 0) {
        _damaged = false;
        material.color = settings->DefaultColor;
    }
}

} // namespace game
