#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/frame/TutorialFinishedSignal.h"
#include "game/frame/TweenData.h"
#include "game/frame/IUpdatable.h"
#include "game/tutorial/PathDraw.h"

namespace engine {
class Component;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class Garden;
class PlantSeedBase;
class PlantSeedData;
class PlayerBehaviour;
class PlayerInventoryItem_UI;
class PlayerInventory_UI;
class SellPoint;
class SellPoint_UI;
class ShopPoint;
class ShopPoint_UI;

// The tutorial's authored parts, on the game scene's entry object: the guide line, the step markers (one per
// step, the marker of step i is entry i), the hand pointers over the HUD and the hints in the world.
struct TutorialControllerSettings {
    // Buy, walk to the first garden, plant, water, harvest, sell: content with fewer markers is refused.
    static constexpr int kStepCount = 6;

    game::PathDrawSettings PathDrawSettings;
    // Authored, never read.
    TweenData RotateTweenData;
    // Every tutorial object of the scene: gone when the tutorial was done before, hidden when it ends.
    engine::Ref<engine::GameObject> TutorialParentObject;
    std::vector<engine::Ref<engine::GameObject>> TutorialItems;
    // Duration, delay, ease and ScaleFactor of both hand loops.
    TweenData ClickItemTweenData;
    // The hand over the inventory bar, and the one over the sell screen's sell-all button.
    engine::Ref<engine::Transform> ClickItem;
    engine::Ref<engine::Transform> ClickSellItem;
    // Hints in the world: at the ripe plant, at the planting place, at the growing plant.
    engine::Ref<engine::Transform> ClickHarvestItem;
    engine::Ref<engine::Transform> ClickPlantItem;
    engine::Ref<engine::GameObject> WateringHoldItem;
    // Added to a hand's target.
    engine::Vector3 Offset;
    // How near the first garden's marker the player must come.
    float MinDistance = 0;

    template <class F> static void DeclareFields(F& f);
};

// The guided first play-through, in six steps: buy a seed at the shop, walk to the first garden, choose the
// seed and plant it, water the plant until it is grown, harvest it, sell at the sell point. Each step shows
// its own marker (a step done early moves the guide on past it, never leaves it behind), the guide line leads
// to the places to walk to, hand pointers show what to touch, and the parts of the world not needed yet are
// hidden until their step. Each finished step sends "Tutorial" with the step's marker name; at the end the
// record "Tutorial" is stored and OnTutorialFinished (TutorialFinishedSignal's) raised, once.
class TutorialController : public IUpdatable, public TutorialFinishedSignal {
public:
    enum class Step { BuySeed, WalkToGarden, PlantSeed, WaterPlant, HarvestPlant, SellHarvest, Finished };

    TutorialController(const TutorialControllerSettings& tutorialSettings, ShopPoint* point,
                       ShopPoint_UI* shopPointUI, std::vector<Garden*> gardens, SellPoint* sellPoint,
                       SellPoint_UI* sellPointUI, PlayerInventory_UI* inventoryUI,
                       engine::Transform* playerCameraRoot, PlayerBehaviour* playerBehaviour);
    ~TutorialController() override;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // The guide line, then the walk to the first garden while it is watched.
    void Tick() override;
    void FixedTick() override {}
    void LateTick() override {}

    Step CurrentStep() const { return _step; }
    // The marker of the current step (the last one once finished).
    int CurrentTutorialIndex() const { return _currentTutorialIndex; }
    PlantSeedBase* CurrentPlant() const { return _currentPlant.Get(); }
    PathDraw& GetPathDraw() { return *_pathDraw; }
    const TutorialControllerSettings& Settings() const { return *_settings; }

private:
    engine::GameObject* Marker(int index) const;
    // Shows the marker of `next`; every step passed on the way that has not been reported yet sends its event.
    void GoToStep(Step next);
    void PointLineAt(int markerIndex);

    void OnItemBuyedTutorial();
    void OnCurrentTutorialItemDistanceReached();
    void EnableClickUITutorial();
    void EnablePlantingTutorial();
    void OnPlantedTutorial(PlantSeedBase* plantSeedBase);
    void OnGrowFinishedTutorial();
    void OnPlantHarvestedTutorial();
    void OnPlantLost();
    void OnPlantKilled();
    void OnSellPointShow();
    void OnItemSellTutorial();
    void FinishTutorial();

    // The hand loops: a move to the target, a scale up and back, again, until the tutorial ends.
    void AnimateInventoryClickItem();
    void AnimateSellClickItem();
    void AnimateClickItem(engine::Transform* hand, engine::Vector3 start, engine::Component* target,
                          void (TutorialController::*again)());
    engine::Vector3 HandTarget(const engine::Transform& hand, engine::Component* target) const;

    const TutorialControllerSettings* _settings;
    std::vector<Garden*> _gardenList;
    engine::Ref<ShopPoint_UI> _shopPointUI;
    engine::Ref<ShopPoint> _shopPoint;
    engine::Ref<SellPoint> _sellPoint;
    engine::Ref<SellPoint_UI> _sellPointUI;
    PlayerInventory_UI* _playerInventoryUI;
    PlayerBehaviour* _player;
    std::unique_ptr<PathDraw> _pathDraw;
    engine::Ref<engine::Transform> _playerCameraRoot;
    engine::Vector3 _startClickItemPosition;
    engine::Vector3 _startClickSellItemPosition;
    engine::Ref<PlantSeedBase> _currentPlant;
    // The seed the tutorial's plant grew from, given back when the plant is killed.
    const PlantSeedData* _currentSeed = nullptr;
    int _currentTutorialIndex = 0;
    Step _step = Step::BuySeed;
    // Steps before this one have sent their event: a step finished again (after a lost plant) sends none.
    int _reportedSteps = 0;
    bool _sellHandLooping = false;

    engine::Subscriptions _tutorialEvents;
    engine::Subscription _purchase;
    engine::Subscriptions _plantEvents;
    // Owns the hand loops' tweens: they end with the tutorial.
    engine::Lifetime _handLoops;
};

} // namespace game
