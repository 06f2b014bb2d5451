#include "engine/Engine.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}
// With the frame time capped at 1/3 s and 0.02 s steps, at most 17 steps run in a frame.
constexpr int kMaxFixedSteps = 17;
} // namespace

// Keeps the engine and scheduler that were current for the destructor to put back. Time and input
// start afresh; the fixed step length alone carries over.
Engine::Engine() : _previous(CurrentSlot()) {
    CurrentSlot() = this;
    _previousScheduler = Scheduler::CurrentSlot();
    Scheduler::CurrentSlot() = &_scheduler;
    float fixed = Time::S().fixedDeltaTime;
    Time::S() = Time::State{};
    Time::S().fixedDeltaTime = fixed;
    Input::Reset();
}

Engine::~Engine() {
    // The scene goes while the scheduler and systems still exist, so components can reach them as
    // they are torn down.
    _scene.Clear();
    _scheduler.Clear();
    // The systems' hooks go first; then the systems, newest first, while this is still the current engine.
    for (auto& list : _hooks) list.clear();
    for (auto slot = _systemOrder.rbegin(); slot != _systemOrder.rend(); ++slot) _systems[*slot].reset();
    Scheduler::CurrentSlot() = _previousScheduler;
    CurrentSlot() = _previous;
}

Engine* Engine::Current() { return CurrentSlot(); }

std::size_t Engine::NewSystemSlot() {
    // One counter serves the whole process, so a slot number stands for the same system type in
    // every engine.
    static std::size_t next = 0;
    return next++;
}

void* Engine::FindSystem(std::size_t slot) const {
    // A slot handed out for another engine may lie past the end of this table, which reads as not
    // made yet.
    return slot < _systems.size() ? _systems[slot].get() : nullptr;
}

void Engine::AdoptSystem(std::size_t slot, std::shared_ptr<void> system) {
    if (slot >= _systems.size()) _systems.resize(slot + 1);
    _systems[slot] = std::move(system);
    _systemOrder.push_back(slot);
}

int Engine::AddStageHook(Stage stage, StageHook hook) {
    int id = ++_nextHookId;
    _hooks[static_cast<int>(stage)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveStageHook(int id) {
    for (auto& list : _hooks) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunStage(Stage stage, const FrameTime& frame) {
    // By index: a hook may add another hook to the stage that is running.
    auto& hooks = _hooks[static_cast<int>(stage)];
    // The count is taken first, so a hook added during the stage waits for its next run; the
    // second test in the loop covers a list that shrinks.
    const std::size_t n = hooks.size();
    for (std::size_t i = 0; i < n && i < hooks.size(); ++i) hooks[i].fn(frame);
}

void Engine::Step(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    dt = std::min(dt, kMaxFrameTime);
    auto& t = Time::S();

    // 1. time
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;
    ++t.frameCount;
    _scheduler.BeginFrame(t.frameCount);
    const FrameTime frame{t.deltaTime, t.unscaledDeltaTime, t.time, t.unscaledTime, t.frameCount};

    // 2. input
    Input::BeginFrame();

    // 3. fixed steps
    _fixedAccumulator += t.deltaTime;
    double fixed = t.fixedDeltaTime;
    // Counted in double and capped before it becomes an int: a tiny authored step would overflow it.
    double due = std::floor((_fixedAccumulator + 1e-9) / fixed);
    _fixedAccumulator -= due * fixed;
    if (!(_fixedAccumulator >= 0)) _fixedAccumulator = 0;
    int steps = due >= kMaxFixedSteps ? kMaxFixedSteps : due > 0 ? static_cast<int>(due) : 0;
    t.inFixedStep = true;
    FrameTime fixedStep = frame;
    fixedStep.deltaTime = t.fixedDeltaTime;
    for (int i = 0; i < steps; ++i) {
        _scene.RunFixedUpdate();
        RunStage(Stage::AfterFixedStep, fixedStep);
    }
    t.inFixedStep = false;

    // 4. UI pointers
    RunStage(Stage::Pointers, frame);
    // 5. Start, Update
    _scene.RunStartAndUpdate();
    // 6. scheduler
    _scheduler.Step(frame.deltaTime);
    // 7. navigation, animators
    RunStage(Stage::AfterScheduler, frame);
    // 8. LateUpdate, camera
    _scene.RunLateUpdate();
    RunStage(Stage::AfterLateUpdate, frame);
    // 9. destroys, scene load
    _scene.FlushDestroyed();
    if (_hasPendingScene) {
        _hasPendingScene = false;
        LoadSceneNow(_pendingScene);
    }
    // What this frame's actions saved is one group: published whole or not at all.
    Files::Commit();
}

int Engine::IndexOf(const std::string& name) const {
    auto it = std::find(_sceneNames.begin(), _sceneNames.end(), name);
    return it == _sceneNames.end() ? -1 : static_cast<int>(it - _sceneNames.begin());
}

bool Engine::RequestSceneLoad(const std::string& name) {
    if (IndexOf(name) < 0) {
        Debug::LogError("Scene '" + name + "' is not in the scene list");
        return false;
    }
    // A later request in the same frame replaces this one.
    _pendingScene = name;
    _hasPendingScene = true;
    return true;
}

bool Engine::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_sceneNames.size())) {
        Debug::LogError("Scene index " + std::to_string(buildIndex) + " is not in the scene list");
        return false;
    }
    return RequestSceneLoad(_sceneNames[static_cast<std::size_t>(buildIndex)]);
}

bool Engine::LoadSceneNow(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name + "' is not in the scene list");
        return false;
    }
    _scene.BeginLoad(name, index);
    if (!_loader) return true;
    return _loader(_scene, name);
}

void Engine::SendApplicationPause(bool paused) {
    _scene.SendApplicationPause(paused);
    OnPause.Raise(paused);
    // A paused game may be killed without another word: what it saved goes to disk now.
    if (paused) Files::Flush();
}

void Engine::Quit() {
    if (_quitSent) return;
    // Set before the notifications, so a component that calls Quit from its own does not start
    // them again.
    _quitSent = true;
    _quitRequested = true;
    _scene.SendApplicationQuit();
    Files::Flush();
}

} // namespace engine
