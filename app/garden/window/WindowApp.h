#pragma once
#include <memory>
#include <string>

#include "app/garden/Options.h"
#include "app/garden/WindowFrontEnd.h"
#include "app/garden/window/AdPlaceholder.h"

namespace garden_app {

class GameHost;
class GameWindow;
class InputScript;
class SdlAudioOutput;
class SpriteBatch;
class TextAtlas;
class TextureCache;
class UiRenderer;
class WindowInput;
class WorldDrawList;
class WorldRenderer;

// The desktop front end: a window that draws the engine's presentation data each frame, feeds it the
// mouse, touches and keys, and plays its sounds. The game itself never sees any of it.
class WindowApp final : public WindowFrontEnd {
public:
    // Null when no window can be opened (the reason is logged).
    static std::unique_ptr<WindowApp> Open(Options& options);
    ~WindowApp() override;
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    int Run(GameHost& host, const Options& options, InputScript* script) override;

private:
    WindowApp();
    // Returns false when the window was closed.
    bool PumpEvents(GameHost& host);
    void Draw(GameHost& host);
    // While a file named as the input script's screenshot with ".hold" added exists, no frame runs: a
    // driver acting through the display (the window scenarios) creates it beforehand and removes it once
    // it has acted, so its clicks land in the frames right after the screenshot however slowly either
    // side runs. Closing the window ends the hold.
    void HoldAt(const std::string& screenshot);

    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<SdlAudioOutput> _audio;
    std::unique_ptr<WindowInput> _input;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextAtlas> _atlas;
    std::unique_ptr<SpriteBatch> _batch;
    std::unique_ptr<WorldDrawList> _worldList;
    std::unique_ptr<WorldRenderer> _world;
    std::unique_ptr<UiRenderer> _ui;
    bool _focused = true;
    AdPlaceholder _adPlaceholder;
    bool _checkedDrawing = false;
};

} // namespace garden_app
