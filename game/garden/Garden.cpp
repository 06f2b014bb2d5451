/*
 * Runs the gardens from locked to bought to saved. Entering a locked garden's zone hands that
 * garden to the buy screen, whose button calls BuyGarden; a purchase opens the garden and records
 * this in Preferences. GardenDataSaveLoad turns the plants standing in the rows into a save record
 * and back. Row events don't write the file themselves but request a save from the checkpoint.
 * InitializeSavings comes after construction, because it subscribes to the rows the constructor
 * collected.
 */
#include "game/garden/Garden.h"

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/WorldText.h"
#include "engine/scene/WorldExtent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PlantData.h"
#include "game/economy/PlantSeedData.h"
#include "game/economy/PlayerMoney.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/garden/GardenCheckpoint.h"
#include "game/garden/GardenRow.h"
#include "game/garden/PlantSeedBase.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Preferences;
using engine::Vector3;

template <class F> void GardenLockedTrigger::DeclareFields(F& f) {
    f.Field("costText", &GardenLockedTrigger::costText).Field("tittle", &GardenLockedTrigger::tittle);
}

template <class F> void GardenSettings::DeclareFields(F& f) {
    f.Field("GardenTemplate", &GardenSettings::GardenTemplate)
        .Field("LockedTrigger", &GardenSettings::LockedTrigger)
        .Field("GardenCost", &GardenSettings::GardenCost);
}

template <class F> void GardenBuyController::DeclareFields(F& f) {
    f.template Inherit<Screen_UI>()
        .Field("buyButton", &GardenBuyController::buyButton)
        .Field("buyButtonTweenData", &GardenBuyController::buyButtonTweenData)
        .Field("startXPosition", &GardenBuyController::startXPosition);
}

ENGINE_REGISTER_COMPONENT(GardenLockedTrigger);
ENGINE_REGISTER_COMPONENT(GardenBuyController);
ENGINE_REGISTER_ASSET(GardenSettings);

namespace {

// A negative price would pay the player for a garden.
void CheckGardenPrices(const engine::ContentDatabase& db, std::vector<std::string>& errors) {
    // Each bad entry gets an error of its own with file and index. A price of 0 passes, and a
    // Garden built with cost 0 opens at once.
    for (const engine::Asset* a : db.AllAssets())
        if (auto* g = dynamic_cast<const GardenSettings*>(a))
            for (std::size_t i = 0; i < g->GardenCost.size(); ++i)
                if (g->GardenCost[i] < 0)
                    errors.push_back(db.directory() + "/" + g->path() + ".json: GardenCost[" +
                                     std::to_string(i) + "]: expected a price of 0 or more");
}

// Exists for its initializer, which registers the check during static initialization; nothing
// reads the value.
[[maybe_unused]] const bool gardenPricesChecked = engine::ContentDatabase::AddValidator(CheckGardenPrices);

} // namespace

// Only a collider that comes with a CharacterController raises the event, so other bodies crossing
// the zone don't bring up the buy screen.
void GardenLockedTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<engine::CharacterController>()) OnGardenTriggerEnter.Raise(this);
}

void GardenLockedTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<engine::CharacterController>()) OnGardenTriggerExit.Raise(this);
}

void GardenLockedTrigger::InitializeCost(int cost) {
    if (costText) costText->text = std::to_string(cost);
}

void GardenLockedTrigger::OnBuy() {
    if (tittle) tittle->SetActive(false);
}

// The laid-out x is read before the button is moved, since it is the place the button later slides
// to. The button then waits at startXPosition for the first show.
void GardenBuyController::OnCreate() {
    Screen_UI::OnCreate();
    if (!buyButton) return;
    Vector3 at = LaidOutPosition(*buyButton);
    _finalXPosition = at.x;
    buyButton->transform().SetPosition({startXPosition, at.y, 0});
}

void GardenBuyController::Slide(float fromX, float toX) {
    if (!buyButton) return;
    engine::Ref<engine::Transform> button(&buyButton->transform());
    engine::TweenOptions o = buyButtonTweenData.Options(false);
    // The tween is tied to the button's life, not the screen's, so it stops writing once the
    // button is gone; the setter below relies on this and uses its handle without a check.
    o.owner = button->Life().Watch();
    engine::Tween::Float(
        fromX, toX, buyButtonTweenData.AnimationDuration,
        [button](float x) {
            // Reads y and z afresh at each step, so the slide changes x alone.
            Vector3 p = button->position();
            button->SetPosition({x, p.y, p.z});
        },
        std::move(o));
}

void GardenBuyController::OnShowStartEvent() {
    Screen_UI::OnShowStartEvent();
    Slide(startXPosition, _finalXPosition);
}

void GardenBuyController::OnHideStartEvent() {
    Screen_UI::OnHideStartEvent();
    // The listener goes as soon as the hide starts, so a tap on the button while it slides out
    // buys nothing.
    Forget();
    Slide(_finalXPosition, startXPosition);
}

void GardenBuyController::Forget() {
    _buyListener.Release();
    _servedGarden = nullptr;
}

// Drops the earlier garden's listener first, so a tap buys only the garden provided last. With a
// null garden or no button the screen serves none. The listener holds a plain pointer, so the
// garden has to stay alive until Forget runs or the screen is gone.
void GardenBuyController::ProvideGarden(Garden* garden) {
    Forget();
    if (!garden || !buyButton) return;
    _servedGarden = garden;
    _buyListener = buyButton->onClick.Connect(Life(), [garden] { garden->BuyGarden(); });
}

// Builds the key from a fixed prefix and the save path, with every "garden" in that path replaced
// by the index, directories included: for index 2, "/data/garden-app/gardenItems.b" becomes
// "/data/2-app/2Items.b". Changing this text would make gardens already bought miss their exact
// key.
std::string Garden::OpenedKey(int index) {
    std::string path = engine::Application::PersistentDataPath() + "/gardenItems.b";
    const std::string word = "garden", number = std::to_string(index);
    // The search goes on behind the inserted number, so replaced text isn't scanned again.
    for (std::size_t at = path.find(word); at != std::string::npos; at = path.find(word, at + number.size()))
        path.replace(at, word.size(), number);
    return OpenedGardenKey + path;
}

// Tries the exact key first, then accepts a stored key that has the prefix and this garden's
// ending. A garden thus stays open when the data directory has moved since the key was written.
bool Garden::IsRememberedAsOpened(int index) {
    if (Preferences::HasKey(OpenedKey(index))) return true;
    // The leading slash keeps the indices apart: "/1Items.b" is not the ending of a key that
    // closes with "/11Items.b".
    const std::string ending = "/" + std::to_string(index) + "Items.b";
    for (const std::string& key : Preferences::KeysWithPrefix(OpenedGardenKey))
        if (key.ends_with(ending)) return true;
    return false;
}

// Wires the zone and the rows, then opens the garden if it costs nothing or was opened before. The
// zone, the model, the buy screen and the money may each be null; the parts that need them are
// then skipped. Subscriptions are bound to _life, because their handlers capture this.
Garden::Garden(engine::GameObject* gardenModel, GardenLockedTrigger* lockedObject,
               GardenUIController* gardenUIController, int index, int gardenCost,
               GardenBuyController* gardenBuyController, PlayerMoney* playerMoney)
    : _gardenUIController(gardenUIController), _gardenModel(gardenModel), _lockedObject(lockedObject),
      _gardenBuyController(gardenBuyController), _playerMoney(playerMoney), _gardenCost(gardenCost),
      _currentGardenIndex(index) {
    if (lockedObject) {
        lockedObject->OnGardenTriggerEnter.Subscribe(
            _life, [this](GardenLockedTrigger* t) { OnGardenTriggerEnter(t); });
        lockedObject->OnGardenTriggerExit.Subscribe(
            _life, [this](GardenLockedTrigger* t) { OnGardenTriggerExit(t); });
    }
    if (gardenModel) {
        _gardenTransform = &gardenModel->transform();
        // A row's position in this list is the row index in the save file, so reordering the rows
        // in the model would load saved plants into other rows.
        for (GardenRow* row : gardenModel->GetComponentsInChildren<GardenRow>())
            _gardenRows.emplace_back(row);
    }
    for (const engine::Ref<GardenRow>& row : _gardenRows) {
        row->ProvideGardenUI(gardenUIController);
        row->InitializeGarden(this);
        row->OnPlanted.Subscribe(_life, [this](PlantSeedBase* plant) { OnPlantedTutorial.Raise(plant); });
    }
    // OpenGarden stores the key under today's text of the data directory.
    if (gardenCost == 0 || IsRememberedAsOpened(index)) OpenGarden();
    if (lockedObject) lockedObject->InitializeCost(gardenCost);
}

// Call it once, as each call subscribes to the rows again. Planting, harvesting, removal and
// growth all lead to SaveGarden, which ignores them while the garden is locked.
void Garden::InitializeSavings(GardenDataSaveLoad* gardenSavings) {
    _gardenSavings = gardenSavings;
    for (const engine::Ref<GardenRow>& row : _gardenRows) {
        row->OnPlanted.Subscribe(_life, [this](PlantSeedBase*) { SaveGarden(); });
        row->OnHarvested.Subscribe(_life, [this] { SaveGarden(); });
        row->OnRemoved.Subscribe(_life, [this] { SaveGarden(); });
        row->OnGrowed.Subscribe(_life, [this] { SaveGarden(); });
    }
    // The file is written again after the load, opened or not, with the time away added: at the end of the
    // frame, once every garden has read its time away.
    if (gardenSavings && BinarySavingSystem::IsGardenFileExist(_currentGardenIndex))
        gardenSavings->LoadGardenSaves([gardenSavings] { gardenSavings->RequestSave(); });
}

void Garden::OpenGarden() {
    Preferences::SetInt(OpenedKey(_currentGardenIndex), 1);
    _opened = true;
    if (_lockedObject) _lockedObject->OnBuy();
    // Returns at once if the screen is closed, as it can be when a remembered garden opens during
    // construction.
    if (_gardenBuyController) _gardenBuyController->Hide();
    if (_lockedObject) _lockedObject->gameObject().SetActive(false);
}

void Garden::BuyGarden() {
    // RemoveMoney stands last because it takes the payment: an open garden is never charged again,
    // and a refused payment leaves the garden locked.
    if (!_opened && _playerMoney && _playerMoney->RemoveMoney(_gardenCost)) OpenGarden();
}

void Garden::OnGardenTriggerEnter(GardenLockedTrigger*) {
    if (!_gardenBuyController) return;
    // Provided before Show, so the button is already wired when it slides in. If the screen is
    // still open from another zone, Show does nothing and the button just changes to this garden.
    _gardenBuyController->ProvideGarden(this);
    _gardenBuyController->Show();
}

void Garden::OnGardenTriggerExit(GardenLockedTrigger*) {
    // The screen may serve a garden whose zone the player entered since.
    if (_gardenBuyController && _gardenBuyController->ServedGarden() == this) _gardenBuyController->Hide();
}

void Garden::SaveGarden() {
    if (_opened && _gardenSavings) _gardenSavings->RequestSave();
}

// The three lists run in parallel, entry k of each describing one plant. An index outside the
// rows, or a row already destroyed, is ignored.
void Garden::LoadGardenSave(int rowIndex, const std::vector<const PlantData*>& plants,
                            const std::vector<Vector3>& plantsPosition,
                            const std::vector<float>& plantsGrowProgress) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(_gardenRows.size())) return;
    if (GardenRow* row = _gardenRows[rowIndex].Get())
        row->LoadSavedPlants(plants, plantsPosition, plantsGrowProgress);
}

void Garden::ActivateGarden() {
    if (_gardenModel) _gardenModel->SetActive(true);
}

void Garden::DeactivateGarden() {
    if (_gardenModel) _gardenModel->SetActive(false);
}

// Only brings the zone's object back; the opened flag and the stored key stay as they are.
void Garden::CloseGarden() {
    if (_lockedObject) _lockedObject->gameObject().SetActive(true);
}

void Garden::MoveGarden(Vector3 position) {
    if (_gardenTransform) _gardenTransform->SetLocalPosition(position);
}

void Garden::DEleteSaves() {
    BinarySavingSystem::DeleteGardenSaves();
}

// Registers with the checkpoint here and leaves it in the destructor, so both the garden and the
// checkpoint have to outlive this object.
GardenDataSaveLoad::GardenDataSaveLoad(Garden& garden, GardenCheckpoint& checkpoint)
    : _garden(&garden), _checkpoint(&checkpoint) {
    checkpoint.Add(*this);
}

GardenDataSaveLoad::~GardenDataSaveLoad() { _checkpoint->Remove(*this); }

void GardenDataSaveLoad::RequestSave() { _checkpoint->Request(); }

// A locked garden counts as well once its file has been read, so plants restored into it still
// belong to a file.
bool GardenDataSaveLoad::KeepsFile() const { return _garden->Opened() || _restored; }

void GardenDataSaveLoad::SaveGarden() {
    // No garden file is written until Preferences hold this key.
    if (!Preferences::HasKey("Tutorial")) return;
    const std::vector<engine::Ref<GardenRow>>& rows = _garden->GardenRows();
    // A garden going with its scene would be written empty.
    for (const engine::Ref<GardenRow>& row : rows)
        if (!row) return;
    GardenSaveData record;
    // The first row's capacity sets the minimum number of places for all rows; without settings it
    // stays 0 and each row gets just as many places as it has plants.
    int firstCapacity = 0;
    if (!rows.empty() && rows.front() && rows.front()->GetGardenRowSettings())
        firstCapacity = rows.front()->GetGardenRowSettings()->Capacity;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        record.gardenRowIndex.push_back(static_cast<std::int32_t>(r));
        GardenPlantsData plants;
        const GardenRow* row = rows[r].Get();
        // With a first capacity of 6, a row of 2 plants gets 6 places and a row of 8 gets 8.
        int count = static_cast<int>(row->Plants().size());
        // A row that holds more than the first row's capacity still gets a place for every plant.
        plants.SetMassiveLength(std::max(firstCapacity, count));
        // Advances only when a plant is written, so plants are packed from place 0. With A, a
        // harvested B and C in the row, the names are A, C and then empty places.
        int j = 0;
        for (const engine::Ref<PlantSeedBase>& standing : row->Plants()) {
            const PlantSeedBase* plant = standing.Get();
            // Harvested: in the bag from the tap on, though it shrinks in the row a moment longer.
            if (!plant || plant->IsHarvested()) continue;
            const PlantData* kind = plant->GetPlantData();
            Vector3 at = plant->transform().position();
            // A plant without a kind gets an empty name, which the loader takes for an empty
            // place.
            plants.PlantNames[j] = kind ? kind->name() : std::string();
            plants.PlantXPosition[j] = at.x;
            plants.PlantYPosition[j] = at.y;
            plants.PlantZPosition[j] = at.z;
            plants.PlantGrowProgress[j] = plant->GetGrowTime();
            ++j;
        }
        record.gardenPlantsData.emplace_back(std::move(plants));
    }
    BinarySavingSystem::SaveGarden(_garden->CurrentGardenIndex(), record);
}

// Reads the file and restores it row by row. A bad row entry is skipped whole, a bad place on its
// own, each with an error line saying where it is. The callback runs at the end in either case,
// even if no record was read.
void GardenDataSaveLoad::LoadGardenSaves(const std::function<void()>& callback) {
    int index = _garden->CurrentGardenIndex();
    std::optional<GardenSaveData> record = BinarySavingSystem::LoadGarden(index);
    // A readable record is enough, even if all its entries are skipped below.
    _restored = record.has_value();
    const std::string where = BinarySavingSystem::GardenPath(index) + ": ";
    if (record) {
        int rows = static_cast<int>(_garden->GardenRows().size());
        for (std::size_t i = 0; i < record->gardenPlantsData.size(); ++i) {
            const std::optional<GardenPlantsData>& entry = record->gardenPlantsData[i];
            if (!entry) continue;
            std::string rowText = "row entry " + std::to_string(i);
            // The length test comes first: the two arrays can differ in length in a file, and
            // gardenRowIndex[i] may only be read if it exists.
            if (i >= record->gardenRowIndex.size() || record->gardenRowIndex[i] < 0 ||
                record->gardenRowIndex[i] >= rows) {
                engine::Debug::LogError(where + rowText + " names no row of this garden; skipped");
                continue;
            }
            // The names set the length that the other four arrays have to match, which lets the
            // loop below index all five with j.
            std::size_t n = entry->PlantNames.size();
            if (entry->PlantXPosition.size() != n || entry->PlantYPosition.size() != n ||
                entry->PlantZPosition.size() != n || entry->PlantGrowProgress.size() != n) {
                engine::Debug::LogError(where + rowText + " has arrays of different lengths; skipped");
                continue;
            }
            // Only accepted places go in, and into all three lists together, so they stay equal in
            // length; if place 0 is skipped, place 1 becomes entry 0.
            std::vector<const PlantData*> kinds;
            std::vector<Vector3> positions;
            std::vector<float> counters;
            for (std::size_t j = 0; j < n; ++j) {
                // Empty places are the normal padding written by SaveGarden, so they are passed
                // over without an error.
                if (!entry->PlantNames[j] || entry->PlantNames[j]->empty()) continue;
                const std::string& name = *entry->PlantNames[j];
                // The saved name is looked up as an asset name in this folder, so renaming a plant
                // asset would leave plants saved under the old name without a kind.
                const PlantData* kind = engine::Resources::Load<PlantData>(PlantsDataFolder + name);
                Vector3 at{entry->PlantXPosition[j], entry->PlantYPosition[j], entry->PlantZPosition[j]};
                float counter = entry->PlantGrowProgress[j];
                if (!kind) {
                    engine::Debug::LogError(where + rowText + ", place " + std::to_string(j) +
                                            " names no plant kind: '" + name + "'; skipped");
                } else if (!engine::WorldExtent::Contains(at)) {
                    // Nothing outside the world reaches the collision world or the navigation mesh.
                    engine::Debug::LogError(where + rowText + ", place " + std::to_string(j) +
                                            " lies outside the world; skipped");
                } else if (!std::isfinite(counter)) {
                    // NaN and the infinities are stopped here, before a row takes the counter as
                    // its plant's grow time.
                    engine::Debug::LogError(where + rowText + ", place " + std::to_string(j) +
                                            " has a grow counter that is not a number; skipped");
                } else {
                    kinds.push_back(kind);
                    positions.push_back(at);
                    counters.push_back(counter);
                }
            }
            // Also called when no place was accepted; the row then receives three empty lists.
            _garden->LoadGardenSave(record->gardenRowIndex[i], kinds, positions, counters);
        }
    }
    if (callback) callback();
}

void GardenDataSaveLoad::DeleteGardenSaves() {
    BinarySavingSystem::DeleteGardenSaves();
}

} // namespace game
