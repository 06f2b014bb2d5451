#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// Runs frames in one fixed order, the same in the window and headless:
//   time, input, fixed steps (FixedUpdate, then collision sync and triggers), UI pointers,
//   Start then Update, scheduler (waits, routines, tweens), navigation and animators,
//   LateUpdate then the follow camera, deferred destroys, then a requested scene load.
class Engine {
public:
    // Where the subsystems that live outside the scene's components plug into a frame.
    enum class Stage { AfterFixedStep, Pointers, AfterScheduler, AfterLateUpdate, Count };

    // Becomes the current engine until destroyed.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Scene& scene() { return _scene; }
    Scheduler& scheduler() { return _scheduler; }

    // One frame of dt seconds of real time (capped at 1/3 s).
    void Step(float dt);

    // A hook is handed the time of the frame (inside a fixed step, of that step).
    using StageHook = std::function<void(const FrameTime&)>;
    int AddStageHook(Stage stage, StageHook hook);
    void RemoveStageHook(int id);

    // Scene list by build index; the loader builds a named scene into the (emptied) scene.
    void SetSceneList(std::vector<std::string> names) { _sceneNames = std::move(names); }
    const std::vector<std::string>& SceneList() const { return _sceneNames; }
    using SceneLoader = std::function<bool(Scene&, const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { _loader = std::move(loader); }
    // Requests a load at the end of the frame; false (with an error line) for an unknown scene.
    bool RequestSceneLoad(const std::string& name);
    bool RequestSceneLoad(int buildIndex);
    // Loads at once (start of a program, tests).
    bool LoadSceneNow(const std::string& name);

    // Tells every component, then the services outside the scene (OnPause).
    void SendApplicationPause(bool paused);
    Event<Engine, bool> OnPause;
    // Runs the quit notifications once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

private:
    template <class T>
    friend class PerEngine;
    static std::size_t NewSystemSlot();
    void* FindSystem(std::size_t slot) const;
    void AdoptSystem(std::size_t slot, std::shared_ptr<void> system);

    void RunStage(Stage stage, const FrameTime& frame);
    int IndexOf(const std::string& name) const;

    Scheduler _scheduler;
    Scene _scene;
    struct Hook {
        int id;
        StageHook fn;
    };
    std::vector<Hook> _hooks[static_cast<int>(Stage::Count)];
    int _nextHookId = 0;
    std::vector<std::string> _sceneNames;
    SceneLoader _loader;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    double _fixedAccumulator = 0;
    bool _quitSent = false;
    bool _quitRequested = false;
    Engine* _previous = nullptr;
    Scheduler* _previousScheduler = nullptr;
    // By slot (see PerEngine), and the slots in the order their systems were made.
    std::vector<std::shared_ptr<void>> _systems;
    std::vector<std::size_t> _systemOrder;
};

// The game's view of scene management.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Current()->RequestSceneLoad(name); }
    static void LoadScene(int buildIndex) { Engine::Current()->RequestSceneLoad(buildIndex); }
    static const std::string& ActiveSceneName() { return Engine::Current()->scene().name(); }
};

// Shorthands on the running engine's scene.
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
    return Engine::Current()->scene().Instantiate(t, parent);
}
inline GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Engine::Current()->scene().Instantiate(t, position, rotation, parent);
}
template <class T>
T* Instantiate(const Template& t, Transform* parent = nullptr) {
    return Engine::Current()->scene().Instantiate<T>(t, parent);
}
inline void Destroy(GameObject* object) { Engine::Current()->scene().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current()->scene().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current()->scene().DontDestroyOnLoad(object); }

} // namespace engine
