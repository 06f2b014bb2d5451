#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/garden/Options.h"
#include "engine/Engine.h"

namespace garden_app {

// Everything a run of the game needs before its first frame, whether in a window or headless:
// content checked, data directory, preferences, random seed, screen, and the first scene.
class GameHost {
public:
    GameHost();
    ~GameHost();

    // Returns the reason (every content error, one per line) when the game cannot start.
    std::optional<std::string> Start(const Options& options);
    void Frame(float dt) { _engine->Step(dt); }
    // Runs the quit notifications and saves the preferences.
    void Quit();
    engine::Engine& engine() { return *_engine; }

private:
    std::unique_ptr<engine::Engine> _engine;
    bool _quit = false;
    std::string _printPosition;
};

} // namespace garden_app
