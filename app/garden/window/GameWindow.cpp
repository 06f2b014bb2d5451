#include "app/garden/window/GameWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "app/garden/window/Gl.h"
#include "engine/core/Debug.h"

namespace garden_app {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

void RequestContext(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The outline marks its meshes in the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

} // namespace

bool GameWindow::DisplayPresent() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& s, std::string& whyNot) {
    // A click that brings the window to the front also counts, as a tap would; otherwise a press
    // read within a few milliseconds of the focus change is dropped, which a busy first frame makes likely.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Anti-aliasing when the driver offers it: 4 samples, else none.
    for (int samples : {4, 0}) {
        RequestContext(samples);
        w->_window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                      s.height, flags);
        if (w->_window) {
            w->_context = SDL_GL_CreateContext(w->_window);
            if (w->_context) {
                w->_samples = samples;
                break;
            }
            SDL_DestroyWindow(w->_window);
            w->_window = nullptr;
        }
        whyNot = SDL_GetError();
    }
    if (!w->_context) {
        whyNot = "no OpenGL 3.3 core window: " + whyNot;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    if (w->_samples > 0) {
        int buffers = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        if (buffers == 0) w->_samples = 0;
        else glEnable(GL_MULTISAMPLE);
    }
    w->RefreshSize();
    const GLubyte* renderer = glGetString(GL_RENDERER);
    engine::Debug::Log(std::string("window: ") + std::to_string(w->_pixelWidth) + "x" +
                       std::to_string(w->_pixelHeight) + ", " +
                       (renderer ? reinterpret_cast<const char*>(renderer) : "unknown renderer") +
                       (w->_samples > 0 ? ", " + std::to_string(w->_samples) + "x anti-aliasing" : ""));
    return w;
}

GameWindow::~GameWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::RefreshSize() {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    SDL_GetWindowSize(_window, &w, &h);
    bool changed = pw != _pixelWidth || ph != _pixelHeight;
    _pixelWidth = pw;
    _pixelHeight = ph;
    _pointWidth = w;
    _pointHeight = h;
    return changed;
}

void GameWindow::SetSwapInterval(int interval) {
    if (interval == _swapInterval) return;
    _swapInterval = interval;
    SDL_GL_SetSwapInterval(interval);
}

void GameWindow::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace garden_app
