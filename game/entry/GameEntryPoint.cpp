/*
 * Builds the whole game scene from authored templates and ends it in order. Awake creates the
 * systems one after another, each taking pointers to those made before it, and then either
 * finishes at once or starts the tutorial, whose end creates the bots, the boss and defender
 * spawners and the skin area. This component owns the plain C++ objects through unique_ptr and
 * hands raw pointers to the update system and to their peers. Garden progress is saved through one
 * shared checkpoint on pause and quit, and that checkpoint is stopped when the scene is destroyed.
 */
#include "game/entry/GameEntryPoint.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Preferences.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/BossSpawnerUI.h"
#include "game/characters/BotGarden.h"
#include "game/characters/DefenderSpawnerUI.h"
#include "game/characters/GardenTittle.h"
#include "game/frame/BinarySavingSystem.h"
#include "game/frame/HealthBar.h"

namespace game {

using engine::Preferences;

template <class F> void GameEntryPoint::DeclareFields(F& f) {
    // Most keys may be absent, and the creation steps below skip a part whose template or settings
    // are not there. CheckBots covers what single fields cannot express: lists whose needed length
    // depends on another list.
    f.Optional("bossSpawnerData", &GameEntryPoint::bossSpawnerData)
        .Optional("playerGardenCenterPoint", &GameEntryPoint::playerGardenCenterPoint)
        .Optional("CurrentTimeScale", &GameEntryPoint::CurrentTimeScale)
        .Field("levelNavMesh", &GameEntryPoint::levelNavMesh)
        .Optional("botNames", &GameEntryPoint::botNames)
        .Optional("botGardensSpawnPoints", &GameEntryPoint::botGardensSpawnPoints)
        .Optional("botNameTagUITemplate", &GameEntryPoint::botNameTagUITemplate)
        .Optional("botSettings", &GameEntryPoint::botSettings)
        .Optional("botNavigationSettings", &GameEntryPoint::botNavigationSettings)
        .Field("adsTemplate", &GameEntryPoint::adsTemplate)
        .Field("gardenUIControllerTemplate", &GameEntryPoint::gardenUIControllerTemplate)
        .Field("updateSystemTemplate", &GameEntryPoint::updateSystemTemplate)
        .Field("playerData", &GameEntryPoint::playerData)
        .Field("playerSpawnPoint", &GameEntryPoint::playerSpawnPoint)
        .Optional("gardenSpawnPoints", &GameEntryPoint::gardenSpawnPoints)
        .Optional("gardenSettings", &GameEntryPoint::gardenSettings)
        .Optional("gardenBuyControllerTemplate", &GameEntryPoint::gardenBuyControllerTemplate)
        .Field("shopPointSpawnPoint", &GameEntryPoint::shopPointSpawnPoint)
        .Optional("shopPointSettings", &GameEntryPoint::shopPointSettings)
        .Optional("shopPointTemplate", &GameEntryPoint::shopPointTemplate)
        .Optional("shopPointUITemplate", &GameEntryPoint::shopPointUITemplate)
        .Optional("sellPointTemplate", &GameEntryPoint::sellPointTemplate)
        .Optional("sellPointUITemplate", &GameEntryPoint::sellPointUITemplate)
        .Field("sellPointSpawnPoint", &GameEntryPoint::sellPointSpawnPoint)
        .Optional("skinChangerControllerSettings", &GameEntryPoint::skinChangerControllerSettings)
        .Field("skinChangerSpawnPoint", &GameEntryPoint::skinChangerSpawnPoint)
        .Optional("defenderSpawnerSettings", &GameEntryPoint::defenderSpawnerSettings)
        .Field("tutorialControllerSettings", &GameEntryPoint::tutorialControllerSettings)
        .Check(CheckBots);
}

// Every bot takes a name of its own, a garden spawn point and errands to run.
void GameEntryPoint::CheckBots(const nlohmann::json& object, engine::ParseContext& ctx) {
    // A field that is absent or not an array counts as 0, so a missing list and a short one meet
    // the same test below.
    auto count = [&](const char* field) -> std::size_t {
        auto it = object.find(field);
        return it != object.end() && it->is_array() ? it->size() : 0;
    };
    std::size_t bots = count("botSettings");
    if (bots == 0) return;
    const std::string each = "for each of the " + std::to_string(bots) + " bots of botSettings";
    // With 5 bots and 3 names, botNames gets the error; extra names or spawn points are fine.
    for (auto [field, what] : {std::pair{"botNames", "a name of its own "},
                               std::pair{"botGardensSpawnPoints", "a garden spawn point "}})
        if (count(field) < bots) {
            engine::PathSegment seg(ctx, field);
            ctx.Expected(what + each);
        }
    // These two are shared by all bots, so presence is tested rather than a length. An explicit
    // null counts as absent.
    for (const char* field : {"botNavigationSettings", "botNameTagUITemplate"})
        if (!object.contains(field) || object.at(field).is_null()) {
            engine::PathSegment seg(ctx, field);
            ctx.Expected(std::string("a value ") + each);
        }
    // The count above 0 proves that botSettings exists and is an array, so at cannot throw here.
    const nlohmann::json& list = object.at("botSettings");
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].is_null()) {
            engine::PathSegment seg(ctx, "botSettings[" + std::to_string(i) + "]");
            ctx.Expected("a BotSettings asset");
        }
}

ENGINE_REGISTER_COMPONENT(GameEntryPoint);

namespace {
// Belongs to the program rather than to one component, so it keeps its value from scene to scene.
// CreateGarden reads it, which means a change takes effect with the next scene's start.
bool deleteGardenSavesAtStart = false;
} // namespace

void GameEntryPoint::DeleteGardenSavesAtStart(bool value) {
    deleteGardenSavesAtStart = value;
}

void GameEntryPoint::Awake() {
    CreateSystems();
    // After the start-up: with "Tutorial" there at start, the tutorial-finished step has run already.
    _tutorialFinished = TutorialController::OnTutorialFinished.Connect(Life(), [this] {
        // Saving comes before the bots and spawners are created, so what is written is the state
        // the tutorial left.
        SaveWhatTheTutorialKept();
        OnTutorialFinished();
    });
}

// The order matters. The update system comes first because later steps add themselves to it. The
// UI controller precedes the player and the gardens, which take it. The checkpoint must exist
// before the gardens' savings bind to it. The player precedes the gardens, shop and sell point,
// which use its money, inventory or HUD. The tutorial is last because it takes pointers to nearly
// all of these.
void GameEntryPoint::CreateSystems() {
    CreateUpdateSystem();
    CreateDateTimeTool();
    CreateGardenUIController();
    CreatePlayer();
    CreatePlantsController();
    CreateGarden();
    CreateShop();
    CreateSellPoint();
    CreateSDK();
    TryToCreateTutorial();
}

void GameEntryPoint::CreateUpdateSystem() {
    // Without an update system the game objects are still created, and each later step skips
    // adding itself.
    if (!updateSystemTemplate) return;
    _updateSystem = engine::Engine::Current()->scene().Instantiate<UpdateSystem>(*updateSystemTemplate);
    if (_updateSystem) _updateSystem->transform().SetPositionAndRotation({}, engine::Quaternion::identity());
}

// Nothing is read or written at start; the checkpoint writes the time with the gardens.
void GameEntryPoint::CreateDateTimeTool() {
    _dateTimeTool = std::make_unique<DateTimeTool>();
    // The checkpoint is given the time tool by reference, so the tool is made first and must
    // outlive it.
    _gardenCheckpoint = std::make_unique<GardenCheckpoint>(*_dateTimeTool);
}

void GameEntryPoint::CreateGardenUIController() {
    if (!gardenUIControllerTemplate) return;
    _gardenUIController =
        engine::Engine::Current()->scene().Instantiate<GardenUIController>(*gardenUIControllerTemplate);
    if (_gardenUIController) _gardenUIController->Initialize();
}

void GameEntryPoint::CreatePlayer() {
    // Leaving here keeps _playerBehaviour null. The shop, sell point, hire menu and skin area are
    // then skipped, while gardens are still built with a null money pointer.
    if (!playerData || !playerData->PlayerObjectTemplate || !playerSpawnPoint) return;
    engine::Scene& scene = engine::Engine::Current()->scene();
    engine::GameObject* player = scene.Instantiate(
        *playerData->PlayerObjectTemplate, playerSpawnPoint->position(), playerSpawnPoint->rotation());
    if (!player) return;
    engine::Transform* playerTransform = &player->transform();
    auto* characterController = player->GetComponent<engine::CharacterController>();
    if (playerData->PlayerUIControllerTemplate)
        _playerUIController = scene.Instantiate<PlayerUIController>(*playerData->PlayerUIControllerTemplate);
    // The model is placed under the player's transform and so moves with it; without a template
    // the player gets a null animator.
    engine::Animator* model =
        playerData->PlayerModelTemplate
            ? scene.Instantiate<engine::Animator>(*playerData->PlayerModelTemplate, playerTransform)
            : nullptr;
    engine::FollowCamera* rig =
        playerData->PlayerCameraTemplate
            ? scene.Instantiate<engine::FollowCamera>(*playerData->PlayerCameraTemplate)
            : nullptr;
    // The camera target is a child of the player, so the rig follows the player through it.
    // Without a template _cameraTargetRoot stays empty and the rig is given null.
    if (playerData->CameraTargetTemplate)
        if (engine::GameObject* target =
                scene.Instantiate(*playerData->CameraTargetTemplate, playerTransform))
            _cameraTargetRoot = &target->transform();
    if (rig) rig->SetTarget(_cameraTargetRoot.Get());
    _playerBehaviour = std::make_unique<PlayerBehaviour>(*playerData, _playerUIController.Get(),
                                                         characterController, model, playerTransform,
                                                         _cameraTargetRoot.Get(), _gardenUIController.Get());
    // The update system gets a plain pointer while _playerBehaviour keeps ownership, so the object
    // must live as long as it is being updated.
    if (_updateSystem) _updateSystem->AddUpdatable(_playerBehaviour.get());
}

void GameEntryPoint::CreatePlantsController() {
    _plantsController = std::make_unique<PlantsController>();
    if (_updateSystem) _updateSystem->AddUpdatable(_plantsController.get());
}

void GameEntryPoint::CreateGarden() {
    // Once per installation: saves of an older layout go before any garden reads them. Only when the
    // preferences read back whole: damaged ones (kept aside) lack every key, and the player's gardens stay.
    if (!Preferences::HasKey("Update0406")) {
        // The key is absent both on a first start and when the preferences are damaged; ReadWhole
        // tells the two apart.
        if (Preferences::ReadWhole()) BinarySavingSystem::DeleteGardenSaves();
        else engine::Debug::Log("The preferences were not read whole: the garden files are kept");
    }
    // Unlike the step above, this wipe happens at every start while the flag is set. It too must
    // come before the gardens are built and given their savings.
    if (deleteGardenSavesAtStart) BinarySavingSystem::DeleteGardenSaves();
    if (gardenBuyControllerTemplate) {
        // Without a HUD the buy screen is created with no parent.
        engine::RectTransform* shops = _playerUIController ? _playerUIController->ShopsParent() : nullptr;
        _gardenBuyController = engine::Instantiate<GardenBuyController>(
            *gardenBuyControllerTemplate, shops ? &shops->transform() : nullptr);
    }
    if (!gardenSettings || !gardenSettings->GardenTemplate) return;
    PlayerMoney* money = _playerBehaviour ? _playerBehaviour->GetPlayerMoney() : nullptr;
    for (std::size_t i = 0; i < gardenSpawnPoints.size(); ++i) {
        // Prices pair with spawn points by index. With 4 points and 3 prices, gardens 0 to 2 are
        // built and garden 3 is logged.
        if (i >= gardenSettings->GardenCost.size()) {
            engine::Debug::LogError("Garden " + std::to_string(i) + " has no price in " +
                                    gardenSettings->path() + ": it and the gardens after it are left out");
            // Every later index is past the end of the price list as well, so the loop stops
            // rather than skipping one garden.
            return;
        }
        engine::GameObject* gardenObject =
            engine::Instantiate(*gardenSettings->GardenTemplate, gardenSpawnPoints[i].Get());
        // The lock is optional; a null pointer tells the garden there is none.
        GardenLockedTrigger* lock = nullptr;
        if (gardenSettings->LockedTrigger)
            lock = engine::Instantiate<GardenLockedTrigger>(*gardenSettings->LockedTrigger,
                                                            &gardenObject->transform());
        auto garden =
            std::make_unique<Garden>(gardenObject, lock, _gardenUIController.Get(), static_cast<int>(i),
                                     gardenSettings->GardenCost[i], _gardenBuyController.Get(), money);
        // Garden and savings refer to each other, so the garden is built first, the savings take
        // it by reference, and the garden then receives a plain pointer back.
        auto savings = std::make_unique<GardenDataSaveLoad>(*garden, *_gardenCheckpoint);
        garden->InitializeSavings(savings.get());
        // Both lists grow together, so the same index in each belongs to one garden. Moving the
        // unique_ptr does not move the object, and the pointers exchanged above stay valid.
        _gardensList.push_back(std::move(garden));
        _gardenSavings.push_back(std::move(savings));
        // Written only after a garden has been built; a start that builds none leaves the key
        // absent, and the next start checks again.
        Preferences::SetInt("Update0406", 1);
    }
}

// The seed shop's screen under the HUD's shops parent, then the shop point at its spawn point.
void GameEntryPoint::CreateShop() {
    // Needs the player, since the screen works with its money and inventory. When this returns
    // early, _shopPoint and _shopPointUI stay empty and the tutorial receives null for both.
    if (!shopPointTemplate || !shopPointUITemplate || !shopPointSettings || !_playerBehaviour) return;
    engine::RectTransform* shops = _playerUIController ? _playerUIController->ShopsParent() : nullptr;
    auto* screen =
        engine::Instantiate<ShopPoint_UI>(*shopPointUITemplate, shops ? &shops->transform() : nullptr);
    _shopPointUI = screen;
    // The screen is initialised before the shop point receives it, so the point never holds a
    // screen without its money and inventory.
    if (screen)
        screen->Initialize(_playerBehaviour->GetPlayerMoney(), _playerBehaviour->GetPlayerInventory());
    _shopPoint = engine::Instantiate<ShopPoint>(*shopPointTemplate, shopPointSpawnPoint.Get());
    if (_shopPoint) _shopPoint->Initialize(shopPointSettings, screen);
}

void GameEntryPoint::CreateSellPoint() {
    // Same pattern as the shop: screen first, then the point that uses it.
    if (!sellPointTemplate || !sellPointUITemplate || !_playerBehaviour) return;
    engine::RectTransform* shops = _playerUIController ? _playerUIController->ShopsParent() : nullptr;
    auto* screen =
        engine::Instantiate<SellPoint_UI>(*sellPointUITemplate, shops ? &shops->transform() : nullptr);
    _sellPointUI = screen;
    if (screen)
        screen->Initialize(_playerBehaviour->GetPlayerInventory(), _playerBehaviour->PlayerInventoryUI(),
                           _playerBehaviour->GetPlayerMoney());
    _sellPoint = engine::Instantiate<SellPoint>(*sellPointTemplate, sellPointSpawnPoint.Get());
    if (_sellPoint) _sellPoint->Initialize(screen);
}

// The ad placements object; its own creation step runs inside the instantiation. Not kept here.
void GameEntryPoint::CreateSDK() {
    if (adsTemplate) engine::Instantiate(*adsTemplate);
}

void GameEntryPoint::TryToCreateTutorial() {
    // Only the key's presence counts, not its value. A player who has it loses the scene's
    // tutorial object, and the rest of the world is created at once.
    if (Preferences::HasKey("Tutorial")) {
        if (engine::GameObject* tutorial = tutorialControllerSettings.TutorialParentObject.Get())
            engine::Destroy(tutorial);
        OnTutorialFinished();
        return;
    }
    // The tutorial borrows plain pointers; _gardensList keeps ownership and is not changed after
    // CreateGarden.
    std::vector<Garden*> gardens;
    for (const std::unique_ptr<Garden>& garden : _gardensList)
        gardens.push_back(garden.get());
    _tutorialController = std::make_unique<TutorialController>(
        tutorialControllerSettings, _shopPoint.Get(), _shopPointUI.Get(), std::move(gardens), _sellPoint.Get(),
        _sellPointUI.Get(), _playerBehaviour ? _playerBehaviour->PlayerInventoryUI() : nullptr,
        _cameraTargetRoot.Get(), _playerBehaviour.get());
    if (_updateSystem) _updateSystem->AddUpdatable(_tutorialController.get());
    // No bot exists yet: this only builds the mesh the tutorial's guide line walks on.
    BuildNavMesh();
}

// While "Tutorial" was absent nothing was saved: the bag and every opened garden (a kind that regrows, planted
// in the tutorial, stays in its row) are written now, through their usual saves.
void GameEntryPoint::SaveWhatTheTutorialKept() {
    // Either the player or its savings may be missing; the gardens are saved all the same.
    if (_playerBehaviour)
        if (PlayerDataSaveLoad* bag = _playerBehaviour->PlayerSavings()) bag->SavePlayerInventory();
    for (const std::unique_ptr<Garden>& garden : _gardensList)
        garden->SaveGarden();
}

void GameEntryPoint::OnTutorialFinished() {
    // Runs once per scene, whether straight from start-up or when the tutorial ends.
    if (_tutorialFinishedRan) return;
    // Set before the steps rather than after them, so a second call arriving while they run also
    // returns.
    _tutorialFinishedRan = true;
    // Bots come before the mesh because BuildNavMesh gives each existing bot its first move point.
    // The boss spawner comes before the defender spawner, which is handed a pointer to it.
    CreateBots();
    BuildNavMesh();
    CreateBossSpawner();
    CreateDefenderSpawner();
    CreateSkinChangerController();
}

void GameEntryPoint::CreateBots() {
    engine::Scene& scene = engine::Engine::Current()->scene();
    for (std::size_t i = 0; i < botSettings.size(); ++i) {
        const BotSettings* s = botSettings[i];
        // A left-out bot does not shift the others: if bot 1 lacks a body, bot 2 still takes spawn
        // point 2. With 3 settings and 2 spawn points, bot 2 is left out.
        if (!s || !s->BotObjectTemplate || !s->BotGardenObjectTemplate || i >= botGardensSpawnPoints.size()) {
            engine::Debug::LogError("Bot " + std::to_string(i) +
                                    " has no body, no garden or no garden spawn point: it is left out");
            continue;
        }
        engine::GameObject* body = scene.Instantiate(*s->BotObjectTemplate);
        // The model is optional, and the bot accepts a null animator in its place.
        auto* model =
            s->BotModel ? scene.Instantiate<engine::Animator>(*s->BotModel, &body->transform()) : nullptr;
        auto* garden =
            engine::Instantiate<BotGarden>(*s->BotGardenObjectTemplate, botGardensSpawnPoints[i].Get());
        if (!garden) continue;
        garden->InitializeGardenUIController(_gardenUIController.Get());
        GardenTittle* tittle =
            s->BotGardenTittle
                ? engine::Instantiate<GardenTittle>(*s->BotGardenTittle, garden->TittleSpawnPoint())
                : nullptr;
        // The name is drawn once and used for both the garden title and the name tag, so the two
        // agree. Drawing again would use up another entry.
        std::string name = DrawBotName();
        if (tittle) tittle->SetBotName(name);
        // Each bot gets its own settings object: the home point comes from its garden, while the
        // shop, sell and random points are the same for all.
        BotNavigationSettings navigation(garden->BotPoint(), botNavigationSettings.ShopPointTransform.Get(),
                                         botNavigationSettings.SellPointTransform.Get(),
                                         botNavigationSettings.RandomPoints);
        auto* agent = body->AddComponent<engine::NavMeshAgent>();
        // navigation is moved from here and must not be used afterwards; later additions go
        // through GetNavigationSettings.
        auto bot = std::make_unique<BotBehaviour>(*s, nullptr, model, agent, std::move(navigation), garden);
        if (botNameTagUITemplate) {
            // Tags hang under the garden UI controller when there is one. Each tag is given the
            // body's transform to go with its name.
            engine::Transform* labels = _gardenUIController ? &_gardenUIController->transform() : nullptr;
            if (auto* tag = engine::Instantiate<BotNameTagUI>(*botNameTagUITemplate, labels)) {
                tag->InitializeName(name);
                tag->InitializeBotTransform(&body->transform());
            }
        }
        // Only the gardens open now: one the player opens later is never added.
        for (const auto& playerGarden : _gardensList)
            if (playerGarden->Opened()) bot->GetNavigationSettings().AddPlayerGardens(playerGarden.get());
        // The raw pointer is taken before the move into _bots, which would leave bot null.
        if (_updateSystem) _updateSystem->AddUpdatable(bot.get());
        _bots.push_back(std::move(bot));
    }
}

std::string GameEntryPoint::DrawBotName() {
    // An empty list gives an empty name rather than an index into nothing.
    if (botNames.empty()) return {};
    // With 3 names the call is Range(0, 3), and i must come out as 0, 1 or 2 to be a valid index.
    int i = engine::Random::Range(0, static_cast<int>(botNames.size()));
    // The string is moved out and its slot erased, so no later bot can draw the same entry. This
    // uses up the component's own list: 5 names and 3 bots leave 2.
    std::string name = std::move(botNames[i]);
    botNames.erase(botNames.begin() + i);
    return name;
}

void GameEntryPoint::BuildNavMesh() {
    // Without a mesh the bots get no move point from here either.
    if (!levelNavMesh) return;
    // Off the main thread: the mesh is swapped in between frames when it is done; agents wait for it.
    levelNavMesh->BuildInBackground();
    // Counts builds started, not builds completed. A start with the tutorial already done makes 1;
    // a tutorial finished in this scene makes 2.
    ++_navMeshBuilds;
    // The agents keep their first destinations for the mesh being built.
    for (const auto& bot : _bots)
        bot->SetNewMovePoint();
}

// The skin area under its spawn point, its pads, and the owned skins and the one worn restored.
// The hire menu on the HUD with its two HUD buttons, and the spawner that hires into the scene.
void GameEntryPoint::CreateDefenderSpawner() {
    if (!defenderSpawnerSettings.DefenderSpawnerUITemplate || !_playerUIController || !_playerBehaviour) return;
    _defenderSpawnerUI = engine::Instantiate<DefenderSpawner_UI>(*defenderSpawnerSettings.DefenderSpawnerUITemplate,
                                                                 &_playerUIController->transform());
    if (!_defenderSpawnerUI) return;
    // The buttons belong to the HUD and are only lent to the menu.
    _defenderSpawnerUI->ProvideButtons(_playerUIController->OpenDefendersMenuButton(),
                                       _playerUIController->DeleteAllDefendersButton());
    _defenderSpawner = std::make_unique<DefenderSpawner>(defenderSpawnerSettings, _defenderSpawnerUI.Get(),
                                                         _playerBehaviour->GetPlayerMoney());
    // Null when the scene has no boss kinds, since CreateBossSpawner then returned early.
    _defenderSpawner->ProvideBossSpawner(_bossSpawner.get());
    // Menu and spawner need each other: the spawner takes the menu when constructed, and the menu
    // gets the spawner here.
    _defenderSpawnerUI->ProvideDefenderSpawner(_defenderSpawner.get());
}

void GameEntryPoint::CreateSkinChangerController() {
    // The player is required because the controller and its savings both take it by reference.
    if (!skinChangerControllerSettings || !skinChangerControllerSettings->ControllerTemplate || !_playerBehaviour)
        return;
    engine::GameObject* area =
        engine::Instantiate(*skinChangerControllerSettings->ControllerTemplate, skinChangerSpawnPoint.Get());
    // Built in dependency order: the area object, the controller that works on it, and the savings
    // that refer to the controller.
    _skinChangerController =
        std::make_unique<SkinChangerController>(*skinChangerControllerSettings, area, *_playerBehaviour);
    _playerSkinSavings = std::make_unique<PlayerSkinDataSaveLoad>(*_playerBehaviour, *_skinChangerController);
    // Comes last because the controller needs finished savings, which could not exist before it
    // did.
    _skinChangerController->ProvideSavings(*_playerSkinSavings);
}

// The countdown panel with its title and countdown texts, and the health bar, under the HUD; the first
// countdown starts last. A scene authored without boss kinds has no spawner.
void GameEntryPoint::CreateBossSpawner() {
    if (bossSpawnerData.BossData.empty()) return;
    _bossSpawner = std::make_unique<BossSpawner>(bossSpawnerData);
    // Without a HUD the panel and the health bar are created with no parent.
    engine::Transform* hud = _playerUIController ? &_playerUIController->transform() : nullptr;
    engine::Image* panel = bossSpawnerData.ParentTimerImage
                               ? engine::Instantiate<engine::Image>(*bossSpawnerData.ParentTimerImage, hud)
                               : nullptr;
    // Both texts sit under the panel, so hiding the panel hides them too. Without a panel they are
    // created with no parent, and the spawner UI gets a null panel.
    engine::Transform* panelTransform = panel ? &panel->transform() : nullptr;
    engine::Text* title = bossSpawnerData.ParentTimerText
                              ? engine::Instantiate<engine::Text>(*bossSpawnerData.ParentTimerText, panelTransform)
                              : nullptr;
    engine::Text* countdown = bossSpawnerData.TimerText
                                  ? engine::Instantiate<engine::Text>(*bossSpawnerData.TimerText, panelTransform)
                                  : nullptr;
    _bossSpawnerUI = std::make_unique<BossSpawner_UI>(_bossSpawner.get());
    if (bossSpawnerData.HealthBarTemplate)
        _bossSpawnerUI->ProvideHealthBar(engine::Instantiate<HealthBar>(*bossSpawnerData.HealthBarTemplate, hud));
    _bossSpawnerUI->ProvideTexts(title, countdown, panel ? &panel->gameObject() : nullptr);
    // The texts and the health bar are already in place, so the spawner receives a UI that is
    // ready to show a countdown.
    _bossSpawner->ProvideSpawnerUI(_bossSpawnerUI.get());
}

void GameEntryPoint::Update() {
    // Releasing B asks for a boss without waiting for the countdown. While the tutorial runs there
    // is no spawner yet, so the key does nothing.
    if (_bossSpawner && engine::Input::GetKeyUp("B")) _bossSpawner->CreateBoss();
}

void GameEntryPoint::OnDestroy() {
    // The time scale is global and would carry over into the next scene if TestTimeScale had
    // changed it.
    engine::Time::SetTimeScale(1);
    // The tutorial's event is static and outlives this component, so the connection is dropped
    // before the teardown goes on.
    _tutorialFinished.Release();
    // No countdown runs on and no spawn comes under a spawn point that went with the scene.
    _bossSpawner.reset();
    _bossSpawnerUI.reset();
    // The rows go with the scene: a garden saved now would be written empty.
    if (_gardenCheckpoint) _gardenCheckpoint->Stop();
}

// A paused game may be ended without another word: what its plants grew is saved with the time now (the
// engine then flushes).
void GameEntryPoint::OnApplicationPause(bool paused) {
    // Acts on entering the pause only; resuming writes nothing.
    if (paused && _gardenCheckpoint) _gardenCheckpoint->Save();
}

// The quit time is written fresh, with every garden's counters as they stand, so the time away counts from
// the growth it follows.
void GameEntryPoint::OnApplicationQuit() {
    // Both are null if the component never reached CreateDateTimeTool, and there is then nothing
    // to write.
    if (!_dateTimeTool || !_gardenCheckpoint) return;
    // The stored time is removed first so that the checkpoint below writes the current one.
    _dateTimeTool->DeleteTimeSave();
    _gardenCheckpoint->Save();
}

void GameEntryPoint::TestTimeScale() {
    // Applies the authored CurrentTimeScale to the whole game; it lasts until something sets
    // another, at the latest OnDestroy.
    engine::Time::SetTimeScale(CurrentTimeScale);
}

void GameEntryPoint::DeleteGardenSaves() {
    for (std::size_t i = 0; i < _gardensList.size(); ++i)
        BinarySavingSystem::DeleteGardenSaves();
}

} // namespace game
