#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/characters/BotBehaviour.h"
#include "game/characters/BotNameTagUI.h"
#include "game/characters/BotNavigationSettings.h"
#include "game/characters/BotSettings.h"
#include "game/characters/BossSpawner.h"
#include "game/characters/DefenderSpawner.h"
#include "game/frame/DateTimeTool.h"
#include "game/frame/UpdateSystem.h"
#include "game/garden/Garden.h"
#include "game/garden/GardenCheckpoint.h"
#include "game/garden/GardenLabels.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerUIController.h"
#include "game/services/Ads.h"
#include "game/shop/PlayerSkinDataSaveLoad.h"
#include "game/shop/SellPoint.h"
#include "game/shop/ShopPoint.h"
#include "game/shop/ShopPointUI.h"
#include "game/shop/SkinChangerController.h"
#include "game/tutorial/TutorialController.h"

namespace engine {
// The names alone are enough here, since the class holds both through Ref; code that calls their
// members must include their headers.
class NavMeshSurface;
class Transform;
} // namespace engine

namespace game {

// The composition root of the game scene: builds every system in a fixed order when it is created,
// owns them for the life of the scene, restores the time scale when it goes, and saves the gardens with the
// time (one checkpoint) at pause and quit.
class GameEntryPoint : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Conveniences the programs expose on the command line.
    void TestTimeScale();
    void DeleteGardenSaves();
    // While set, every game scene that opens deletes the garden files before its gardens load them.
    static void DeleteGardenSavesAtStart(bool value);

    UpdateSystem* GetUpdateSystem() const { return _updateSystem.Get(); }
    int NavMeshBuilds() const { return _navMeshBuilds; }
    GardenUIController* GetGardenUIController() const { return _gardenUIController.Get(); }
    const std::vector<std::unique_ptr<Garden>>& Gardens() const { return _gardensList; }
    GardenBuyController* GetGardenBuyController() const { return _gardenBuyController.Get(); }
    PlayerBehaviour* GetPlayerBehaviour() const { return _playerBehaviour.get(); }
    PlayerUIController* GetPlayerUIController() const { return _playerUIController.Get(); }
    ShopPoint* GetShopPoint() const { return _shopPoint.Get(); }
    // In creation order.
    const std::vector<std::unique_ptr<BotBehaviour>>& Bots() const { return _bots; }
    ShopPoint_UI* GetShopPointUI() const { return _shopPointUI.Get(); }
    SellPoint* GetSellPoint() const { return _sellPoint.Get(); }
    SellPoint_UI* GetSellPointUI() const { return _sellPointUI.Get(); }
    // None when the tutorial was done before this scene opened.
    TutorialController* GetTutorialController() const { return _tutorialController.get(); }
    // None until the tutorial is done.
    SkinChangerController* GetSkinChangerController() const { return _skinChangerController.get(); }
    // Null until the tutorial-finished step.
    BossSpawner* GetBossSpawner() const { return _bossSpawner.get(); }
    // The hire menu and its spawner; none until the tutorial is done.
    DefenderSpawner_UI* GetDefenderSpawnerUI() const { return _defenderSpawnerUI.Get(); }
    DefenderSpawner* GetDefenderSpawner() const { return _defenderSpawner.get(); }

    // Being a member, it may name the private fields below.
    template <class F> static void DeclareFields(F& f);

    float CurrentTimeScale = 1;

private:
    void CreateSystems();
    void CreateUpdateSystem();
    void CreateDateTimeTool();
    void CreateGardenUIController();
    void CreatePlayer();
    void CreatePlantsController();
    void CreateGarden();
    void CreateShop();
    void CreateSellPoint();
    void CreateSDK();
    void TryToCreateTutorial();
    void OnTutorialFinished();
    void CreateBots();
    // A name from botNames, taken off the list so that no two bots share one.
    std::string DrawBotName();
    void SaveWhatTheTutorialKept();
    void BuildNavMesh();
    void CreateDefenderSpawner();
    void CreateSkinChangerController();
    static void CheckBots(const nlohmann::json& object, engine::ParseContext& ctx);
    void CreateBossSpawner();

    BossSpawnerData bossSpawnerData;
    engine::Ref<engine::Transform> playerGardenCenterPoint;
    engine::Ref<engine::NavMeshSurface> levelNavMesh;
    engine::Ref<engine::Transform> playerSpawnPoint;
    std::vector<engine::Ref<engine::Transform>> gardenSpawnPoints;
    std::vector<engine::Ref<engine::Transform>> botGardensSpawnPoints;
    std::vector<std::string> botNames;
    engine::TemplateRef<BotNameTagUI> botNameTagUITemplate;
    std::vector<const BotSettings*> botSettings;
    // Only its shared points are read: the random points, the shop and the sell point.
    BotNavigationSettings botNavigationSettings;
    engine::Ref<engine::Transform> shopPointSpawnPoint;
    engine::Ref<engine::Transform> sellPointSpawnPoint;
    const SkinChangerControllerSettings* skinChangerControllerSettings = nullptr;
    engine::Ref<engine::Transform> skinChangerSpawnPoint;
    DefenderSpawnerSettings defenderSpawnerSettings;
    TutorialControllerSettings tutorialControllerSettings;
    engine::TemplateRef<Ads> adsTemplate;
    engine::TemplateRef<GardenUIController> gardenUIControllerTemplate;
    engine::TemplateRef<UpdateSystem> updateSystemTemplate;
    // A plain pointer to const: the settings are read but not changed through it, and the
    // destructor does not free them.
    const GardenSettings* gardenSettings = nullptr;
    engine::TemplateRef<GardenBuyController> gardenBuyControllerTemplate;
    const PlayerData* playerData = nullptr;
    const ShopPointSettings* shopPointSettings = nullptr;
    engine::TemplateRef<ShopPoint> shopPointTemplate;
    engine::TemplateRef<ShopPoint_UI> shopPointUITemplate;
    engine::TemplateRef<SellPoint> sellPointTemplate;
    engine::TemplateRef<SellPoint_UI> sellPointUITemplate;

    engine::Ref<UpdateSystem> _updateSystem;
    std::unique_ptr<DateTimeTool> _dateTimeTool;
    // Declared before the gardens, so it outlives their save adapters.
    std::unique_ptr<GardenCheckpoint> _gardenCheckpoint;
    engine::Ref<GardenUIController> _gardenUIController;
    engine::Ref<engine::Transform> _cameraTargetRoot;
    engine::Ref<PlayerUIController> _playerUIController;
    std::unique_ptr<PlayerBehaviour> _playerBehaviour;
    engine::Ref<ShopPoint> _shopPoint;
    engine::Ref<ShopPoint_UI> _shopPointUI;
    engine::Ref<SellPoint> _sellPoint;
    engine::Ref<SellPoint_UI> _sellPointUI;
    std::unique_ptr<PlantsController> _plantsController;
    engine::Ref<GardenBuyController> _gardenBuyController;
    // By garden index, each with its save adapter.
    std::vector<std::unique_ptr<Garden>> _gardensList;
    std::vector<std::unique_ptr<GardenDataSaveLoad>> _gardenSavings;
    std::unique_ptr<SkinChangerController> _skinChangerController;
    // Declared after the controller it writes for, so it goes first.
    std::unique_ptr<PlayerSkinDataSaveLoad> _playerSkinSavings;
    std::vector<std::unique_ptr<BotBehaviour>> _bots;
    // The countdown and the spawner's subscriptions go with the scene (OnDestroy).
    std::unique_ptr<BossSpawner> _bossSpawner;
    std::unique_ptr<BossSpawner_UI> _bossSpawnerUI;
    engine::Ref<DefenderSpawner_UI> _defenderSpawnerUI;
    // Declared after the boss spawner it hands to every hire, so it goes first.
    std::unique_ptr<DefenderSpawner> _defenderSpawner;
    // Declared after everything it guides, so it goes first.
    std::unique_ptr<TutorialController> _tutorialController;
    engine::Subscription _tutorialFinished;
    // Belongs to the object, so a new entry point starts again from false.
    bool _tutorialFinishedRan = false;
    int _navMeshBuilds = 0;
};

} // namespace game
