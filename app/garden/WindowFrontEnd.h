#pragma once
#include <memory>

namespace garden_app {

class GameHost;
class InputScript;
struct Options;

// The desktop front end, seen from the program. It lives in a module of its own (garden-window.so beside
// the program) that is loaded only when a window is to be opened, so a headless run never loads the
// display, sound and OpenGL libraries.
class WindowFrontEnd {
public:
    // Null when there is no display, the module cannot be loaded or no window can be opened (the reason is
    // logged); the options' size becomes the window's drawable size. Open it before the game starts, so the
    // first scene lays out for the real screen and its first sounds are heard.
    static std::unique_ptr<WindowFrontEnd> Open(Options& options);
    virtual ~WindowFrontEnd() = default;

    // Runs frames until the window closes, the game or its input script quits, or the frame count runs out;
    // then the quit notifications, and the screenshot when one was asked for. Returns the exit status.
    virtual int Run(GameHost& host, const Options& options, InputScript* script) = 0;
};

// The module's one entry point, looked up by this name.
using OpenWindowFunction = WindowFrontEnd* (*)(Options& options);
inline constexpr const char* OpenWindowSymbol = "garden_open_window";

} // namespace garden_app
