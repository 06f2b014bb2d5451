#pragma once
#include <memory>
#include <string>

#include "app/garden/window/AdPlaceholder.h"
#include "app/garden/Options.h"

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
class WindowApp {
public:
    // Null when there is no display or no window can be opened (the reason is logged); the options'
    // size becomes the window's drawable size. Open it before the game starts, so the first scene
    // lays out for the real screen and its first sounds are heard.
    static std::unique_ptr<WindowApp> Open(Options& options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Runs frames until the window closes, the game or its input script quits, or the frame count
    // runs out; then the quit notifications, and the screenshot when one was asked for. Returns the
    // exit status.
    int Run(GameHost& host, const Options& options, InputScript* script);

private:
    WindowApp();
    // Returns false when the window was closed.
    bool PumpEvents(GameHost& host);
    void Draw(GameHost& host);
    void FeedJoysticks(GameHost& host);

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
    // The keys held the stick last frame, so letting go of them centres it.
    bool _steering = false;
    AdPlaceholder _adPlaceholder;
    bool _checkedDrawing = false;
};

} // namespace garden_app
