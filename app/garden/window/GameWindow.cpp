#include "app/garden/window/GameWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/garden/window/Gl.h"
#include "engine/core/Debug.h"

namespace garden_app {
namespace {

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

// Mesa's software rasterisers (llvmpipe, softpipe, swrast) draw on the processor.
bool SoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& s, std::string& whyNot) {
    // A click that brings the window to the front also counts, as a tap would; otherwise a press
    // read within a few milliseconds of the focus change is dropped, which a busy first frame makes likely.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow());
    // Hidden until the renderer is known: under a software renderer the default anti-aliasing costs more
    // than half the frame rate, so the window is made again without it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!w->Create(s, flags, s.samples.value_or(4), whyNot)) return nullptr;
    if (!s.samples && w->_samples > 0 && SoftwareRenderer()) {
        w->Destroy();
        if (!w->Create(s, flags, 0, whyNot)) return nullptr;
    }
    SDL_ShowWindow(w->_window);
    w->RefreshSize();
    const GLubyte* renderer = glGetString(GL_RENDERER);
    engine::Debug::Log(std::string("window: ") + std::to_string(w->_pixelWidth) + "x" +
                       std::to_string(w->_pixelHeight) + ", " +
                       (renderer ? reinterpret_cast<const char*>(renderer) : "unknown renderer") +
                       (w->_samples > 0 ? ", " + std::to_string(w->_samples) + "x anti-aliasing" : ""));
    return w;
}

bool GameWindow::Create(const Settings& s, Uint32 flags, int samples, std::string& whyNot) {
    // Anti-aliasing when the driver offers it, else none.
    for (int tried : {samples, 0}) {
        RequestContext(tried);
        _window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                   s.height, flags);
        if (_window) {
            _context = SDL_GL_CreateContext(_window);
            if (_context) {
                _samples = tried;
                break;
            }
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        whyNot = SDL_GetError();
        if (tried == 0) break;
    }
    if (!_context) {
        whyNot = "no OpenGL 3.3 core window: " + whyNot;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    if (_samples > 0) {
        int buffers = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        if (buffers == 0)
            _samples = 0;
        else glEnable(GL_MULTISAMPLE);
    }
    return true;
}

void GameWindow::Destroy() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    _samples = 0;
}

GameWindow::~GameWindow() {
    Destroy();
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
