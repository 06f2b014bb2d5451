#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenData.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class WorldText;
} // namespace engine

namespace game {

class Garden;
class GardenCheckpoint;
class GardenDataSaveLoad;
class GardenRow;
class GardenUIController;
class PlantData;
class PlantSeedBase;
class PlayerMoney;

// The lock standing on a garden until it opens: its zone reports the player walking in and out.
class GardenLockedTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void InitializeCost(int cost);
    // Hides the lock's title.
    void OnBuy();

    engine::Event<GardenLockedTrigger, GardenLockedTrigger*> OnGardenTriggerEnter;
    engine::Event<GardenLockedTrigger, GardenLockedTrigger*> OnGardenTriggerExit;

    template <class F> static void DeclareFields(F& f);

private:
    engine::Ref<engine::WorldText> costText;
    engine::Ref<engine::GameObject> tittle;
};

// The authored gardens: the garden object with its rows, its lock, and the price of each garden by index.
class GardenSettings : public engine::Asset {
public:
    engine::TemplateRef<> GardenTemplate;
    engine::TemplateRef<GardenLockedTrigger> LockedTrigger;
    std::vector<int> GardenCost;

    template <class F> static void DeclareFields(F& f);
};

// The one buy screen of all gardens: its button slides in while the player stands in a lock zone.
// It serves one garden at a time, the one whose zone the player entered last.
class GardenBuyController : public Screen_UI {
public:
    void OnCreate() override;

    // The buy button now buys this garden (and no other).
    void ProvideGarden(Garden* garden);
    Garden* ServedGarden() const { return _servedGarden; }
    engine::Button* BuyButton() const { return buyButton.Get(); }

    template <class F> static void DeclareFields(F& f);

protected:
    void OnShowStartEvent() override;
    void OnHideStartEvent() override;

private:
    void Slide(float fromX, float toX);
    void Forget();

    engine::Ref<engine::Button> buyButton;
    TweenData buyButtonTweenData;
    // Screen pixels: where the button waits while the screen is hidden.
    float startXPosition = 0;
    float _finalXPosition = 0;
    Garden* _servedGarden = nullptr;
    engine::Subscription _buyListener;
};

// One of the player's gardens, locked or opened. A free garden is open from the start, the others open
// when bought (and stay open, remembered in a preference). Its rows' changes save it while it is open.
class Garden {
public:
    static constexpr const char* OpenedGardenKey = "OpenedGarden";

    Garden(engine::GameObject* gardenModel, GardenLockedTrigger* lockedObject,
           GardenUIController* gardenUIController, int index, int gardenCost,
           GardenBuyController* gardenBuyController, PlayerMoney* playerMoney);

    // Saves on the rows' changes (through the checkpoint, at the end of the frame), and restores the garden's
    // file when it exists.
    void InitializeSavings(GardenDataSaveLoad* gardenSavings);
    // Pays and opens; does nothing when the money is short or the garden is open already.
    void BuyGarden();
    void OpenGarden();
    void OnGardenTriggerEnter(GardenLockedTrigger* lockedTrigger);
    void OnGardenTriggerExit(GardenLockedTrigger* lockedTrigger);
    // Only while open, and only once savings are initialised: the checkpoint writes it at the end of the frame.
    void SaveGarden();
    void LoadGardenSave(int rowIndex, const std::vector<const PlantData*>& plants,
                        const std::vector<engine::Vector3>& plantsPosition,
                        const std::vector<float>& plantsGrowProgress);
    void ActivateGarden();
    void DeactivateGarden();
    // Shows the lock again; the garden stays open.
    void CloseGarden();
    void MoveGarden(engine::Vector3 position);
    void DEleteSaves();

    const std::vector<engine::Ref<GardenRow>>& GardenRows() const { return _gardenRows; }
    int CurrentGardenIndex() const { return _currentGardenIndex; }
    bool Opened() const { return _opened; }
    engine::Transform* GardenTransform() const { return _gardenTransform.Get(); }
    int GardenCost() const { return _gardenCost; }

    // The preference that remembers garden `index` as opened: "OpenedGarden" followed by the data
    // directory and "/gardenItems.b", with every "garden" in that whole text replaced by the index.
    static std::string OpenedKey(int index);
    // Opened in an earlier run: its key, or its key under another text of the data directory (named another
    // way before, moved or copied), which ends the same, in "/<index>Items.b".
    static bool IsRememberedAsOpened(int index);

    engine::Event<Garden, PlantSeedBase*> OnPlantedTutorial;

private:
    GardenUIController* _gardenUIController;
    engine::Ref<engine::GameObject> _gardenModel;
    engine::Ref<GardenLockedTrigger> _lockedObject;
    engine::Ref<GardenBuyController> _gardenBuyController;
    PlayerMoney* _playerMoney;
    engine::Ref<engine::Transform> _gardenTransform;
    GardenDataSaveLoad* _gardenSavings = nullptr;
    int _gardenCost;
    std::vector<engine::Ref<GardenRow>> _gardenRows;
    int _currentGardenIndex;
    bool _opened = false;
    engine::Lifetime _life;
};

// Writes a garden's planted rows to its save file and restores them. It saves with the other gardens and the
// launch time, as one checkpoint.
class GardenDataSaveLoad {
public:
    // Joins the checkpoint, which must outlive it.
    GardenDataSaveLoad(Garden& garden, GardenCheckpoint& checkpoint);
    ~GardenDataSaveLoad();
    GardenDataSaveLoad(const GardenDataSaveLoad&) = delete;
    GardenDataSaveLoad& operator=(const GardenDataSaveLoad&) = delete;

    // Asks for the checkpoint, which writes this garden with the others at the end of the frame.
    void RequestSave();
    // Writes the file now, only once "Tutorial" exists; the checkpoint calls it, after the time. A plant
    // being harvested is no longer saved as standing. Nothing is written while the garden's rows are gone.
    void SaveGarden();
    // Entries that cannot be restored are skipped, each with an error line; then `callback`.
    void LoadGardenSaves(const std::function<void()>& callback);
    void DeleteGardenSaves();
    // The checkpoint keeps this garden's file: it is opened, or its plants were restored from the file.
    bool KeepsFile() const;

private:
    Garden* _garden;
    GardenCheckpoint* _checkpoint;
    bool _restored = false;
};

} // namespace game
