#include "app/garden/GameHost.h"

#include "app/garden/GameFiles.h"

#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/services/AdsMediation.h"
#include "engine/services/ServicesConfig.h"
#include "engine/time/Time.h"
#include "game/entry/GameEntryPoint.h"
#include "game/frame/IAttackable.h"
#include "game/services/AnalyticsInit.h"

#include <chrono>
#include <cstdio>

namespace garden_app {

using namespace engine;

GameHost::GameHost() = default;

// Covers a run that ends without an explicit Quit, including a Start that fails after the engine
// was made.
GameHost::~GameHost() {
    if (_engine && !_quit) Quit();
}

std::optional<std::string> GameHost::Start(const Options& o) {
    auto& db = ContentDatabase::Instance();
    std::vector<std::string> errors;
    std::string contentDir = GameFiles::ContentFolder(o.contentDir);
    if (!db.Load(contentDir, errors)) {
        std::string all;
        for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        return all;
    }
    const ProjectSettings& project = db.project();
    if (project.scenes.empty()) return contentDir + "/project.json: scenes: expected at least one scene";

    Application::SetIdentifier(project.appId);
    Application::SetPersistentDataPath(o.dataDir.empty() ? Application::DefaultDataPath(project.appId) : o.dataDir);
    if (!Files::CreateDirectories(Application::PersistentDataPath()))
        return "cannot create the data directory " + Application::PersistentDataPath();
    if (auto busy = Application::LockPersistentDataPath()) return *busy;
    Preferences::Load(Application::PersistentDataPath());
    // The outside services start before the first scene; analytics is live from the start.
    ServicesConfig::Load(Application::PersistentDataPath()).InstallLocalServices();
    game::AnalyticsInit::Activate();

    Random::InitState(o.seed ? *o.seed
                             : static_cast<unsigned long long>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    Screen::SetSize(o.width, o.height);
    Time::SetFixedDeltaTime(project.fixedTimeStep);
    // A counted run steps its fixed time as fast as it can: its meshes land where they are asked for.
    NavigationWorld::SetBuildsEndInTheirFrame(o.FrameLimit() >= 0);

    _engine = std::make_unique<Engine>();
    _engine->OnPause.Subscribe([](bool paused) { AdsMediation::Instance().OnApplicationPause(paused); });
    db.ServeScenes(*_engine);
    // The game scene's conveniences from the command line apply whenever it opens; the garden files go
    // before its gardens read them.
    game::GameEntryPoint::DeleteGardenSavesAtStart(o.deleteGardenSaves);
    _engine->SetSceneLoader([o](Scene& scene, const std::string& name) {
        if (!ContentDatabase::BuildScene(scene, name)) return false;
        if (auto* entry = scene.FindObjectOfType<game::GameEntryPoint>()) {
            if (o.timeScale) {
                entry->CurrentTimeScale = *o.timeScale;
                entry->TestTimeScale();
            }
        }
        return true;
    });
    _printPosition = o.printPosition;
    std::string first = o.scene.empty() ? project.scenes.front() : o.scene;
    if (db.FindScene(first) == nullptr || !_engine->LoadSceneNow(first))
        return "unknown scene '" + first + "' (the scene list has " + std::to_string(project.scenes.size()) + ")";
    return std::nullopt;
}

void GameHost::Quit() {
    if (_quit || !_engine) return;
    _quit = true;
    if (!_printPosition.empty()) {
        const GameObject* object = _engine->scene().Find(_printPosition);
        char line[160] = "no such object";
        if (object) {
            const Vector3 p = object->transform().position();
            std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        }
        Debug::Log("position of " + _printPosition + ": " + line);
        // A character that can be hit tells its health too: whole runs check who fought whom.
        if (auto* attackable = object ? object->GetComponent<game::IAttackable>() : nullptr) {
            std::snprintf(line, sizeof line, "%.2f of %.2f", attackable->GetCurrentHealth(),
                          attackable->GetStartHealth());
            Debug::Log("health of " + _printPosition + ": " + line);
        }
    }
    // The quit notifications save what is owed (the gardens with the time); the engine then flushes once.
    _engine->Quit();
}

} // namespace garden_app
