#include "app/garden/window/WindowApp.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/garden/GameHost.h"
#include "app/garden/InputScript.h"
#include "app/garden/window/FontLocator.h"
#include "app/garden/window/GameWindow.h"
#include "app/garden/window/Gl.h"
#include "app/garden/window/Screenshot.h"
#include "app/garden/window/SdlAudioOutput.h"
#include "app/garden/window/SpriteBatch.h"
#include "app/garden/window/TextAtlas.h"
#include "app/garden/window/TextureCache.h"
#include "app/garden/window/UiRenderer.h"
#include "app/garden/window/WindowInput.h"
#include "app/garden/window/WorldDrawList.h"
#include "app/garden/window/WorldRenderer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace garden_app {
namespace {

using Clock = std::chrono::steady_clock;

} // namespace

WindowApp::WindowApp() = default;

// The caller takes ownership of the raw pointer, which is null when no window could be opened. C
// linkage keeps the symbol's name unmangled.
extern "C" WindowFrontEnd* garden_open_window(Options& options) {
    return WindowApp::Open(options).release();
}

std::unique_ptr<WindowApp> WindowApp::Open(Options& o) {
    std::string whyNot;
    GameWindow::Settings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.fullscreen = o.fullscreen;
    settings.samples = o.msaa;
    auto window = GameWindow::Open(settings, whyNot);
    if (!window) {
        engine::Debug::Log("window: " + whyNot + "; running headless");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WindowApp> app(new WindowApp());
    app->_window = std::move(window);
    // The size the window really got replaces the requested one in the caller's options; display
    // scaling or fullscreen can make them differ.
    o.width = app->_window->pixelWidth();
    o.height = app->_window->pixelHeight();
    app->_audio = SdlAudioOutput::Open();
    // The engine gets a plain pointer while the app keeps ownership, so the destructor has to
    // withdraw it. Without an audio device the window still opens.
    if (app->_audio) engine::AudioOutput::Set(app->_audio.get());
    app->_input = std::make_unique<WindowInput>(*app->_window);
    app->_textures = std::make_unique<TextureCache>();
    app->_atlas = std::make_unique<TextAtlas>(FindSansFont());
    app->_batch = std::make_unique<SpriteBatch>();
    app->_worldList = std::make_unique<WorldDrawList>();
    app->_world = std::make_unique<WorldRenderer>(*app->_textures, *app->_batch, *app->_atlas);
    app->_ui = std::make_unique<UiRenderer>(*app->_textures, *app->_batch, *app->_atlas);
    // Links open in the desktop's browser; SDL starts it directly, without a shell.
    engine::Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine::Debug::LogError("window: cannot open " + url + ": " + SDL_GetError());
    });
    return app;
}

WindowApp::~WindowApp() {
    engine::Application::SetUrlOpener(nullptr);
    // Withdrawn before _audio is destroyed, or the engine would be left with a dangling pointer.
    // An output that someone else has set since stays in place.
    if (engine::AudioOutput::Get() == _audio.get()) engine::AudioOutput::Set(nullptr);
    // GL objects go while their context is still there, then the context, the window and SDL itself.
    _ui.reset();
    _world.reset();
    _batch.reset();
    _atlas.reset();
    _textures.reset();
    _input.reset();
    _audio.reset();
    _window.reset();
    SDL_Quit();
}

// Empties the whole queue even after a quit event, so the events behind it are still handled
// before false is returned.
bool WindowApp::PumpEvents(GameHost& host) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // _focused lets a pause or resume through only when the state really changes, so a
                // repeated event sends nothing.
                if (!_focused) break;
                _focused = false;
                // Keys let go while another window has the focus send no release here, so
                // everything is released now, before the game is told to pause.
                _input->ReleaseAll();
                host.engine().SendApplicationPause(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (_focused) break;
                _focused = true;
                host.engine().SendApplicationPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The safe area of a desktop window is all of it.
                if (_window->RefreshSize()) engine::Screen::SetSize(_window->pixelWidth(), _window->pixelHeight());
                break;
            default: break;
            }
        } else {
            _input->Handle(e);
        }
    }
    return open;
}

void WindowApp::HoldAt(const std::string& screenshot) {
    const std::string hold = screenshot + ".hold";
    std::error_code ec;
    while (std::filesystem::exists(hold, ec)) {
        // Input stays queued for the frames after the hold; only a close is looked for.
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return;
        SDL_Delay(5);
    }
}

void WindowApp::Draw(GameHost& host) {
    int w = _window->pixelWidth(), h = _window->pixelHeight();
    _worldList->Build(host.engine().scene());
    _world->Draw(*_worldList, engine::Camera::main(), w, h);
    engine::EventSystem* events = engine::EventSystem::Find();
    if (events) events->RefreshLayout();
    // World labels (world text, world-space canvases) are drawn where no HUD image will cover them, so
    // none shows through a panel over it.
    if (events) _ui->MaskScreenImages(events->elements(), w, h);
    _world->DrawTexts(*_worldList);
    if (events) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (_world->hasCamera()) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            _ui->DrawWorldCanvases(events->elements(), _world->viewProjection(), _world->eye());
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        _ui->DrawScreenCanvases(events->elements(), w, h);
        glDepthMask(GL_TRUE);
    }
    // A driver that refuses something shows it on the first frame; later frames draw the same way.
    if (!_checkedDrawing) {
        _checkedDrawing = true;
        if (GLenum error = glGetError(); error != GL_NO_ERROR)
            engine::Debug::LogError("window: OpenGL reported error " + std::to_string(error) + " while drawing");
    }
}

int WindowApp::Run(GameHost& host, const Options& o, InputScript* script) {
    const long long frames = o.FrameLimit();
    // A counted run steps by the fixed frame time as fast as it can; an open one follows the clock.
    const bool counted = frames >= 0;
    if (counted) _window->SetSwapInterval(0);
    auto started = Clock::now();
    auto last = started;
    long long drawn = 0;
    bool screenSaverOff = false;
    int status = 0;
    SDL_EnableScreenSaver();
    for (long long i = 0; !counted || i < frames; ++i) {
        auto frameStart = Clock::now();
        if (!PumpEvents(host)) break;
        if (script && script->Apply(engine::Time::unscaledTime(), host.engine(), engine::Screen::height())) break;
        _adPlaceholder.Update(host.engine().scene());
        float dt = o.dt;
        if (!counted) {
            dt = i == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
        }
        host.Frame(dt);
        // A recording's stream may now be mixed up to this frame.
        if (_audio) _audio->AdvanceTo(engine::Time::unscaledTime());
        if (host.engine().QuitRequested()) break;
        Draw(host);
        for (std::string file; script && script->TakeScreenshot(file);) {
            if (!WriteScreenshot(file, _window->pixelWidth(), _window->pixelHeight())) status = 1;
            HoldAt(file);
        }
        if (engine::Application::screenNeverSleeps != screenSaverOff) {
            screenSaverOff = engine::Application::screenNeverSleeps;
            if (screenSaverOff) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        }
        if (!counted) _window->SetSwapInterval(engine::Application::vSyncCount > 0 ? 1 : 0);
        _window->Swap();
        ++drawn;
        if (!counted) {
            // Without a display refresh to wait for, keep to the game's frame rate (60 when it has none).
            int rate = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
            if (engine::Application::vSyncCount > 0) rate = 240;
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / rate));
        }
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (!o.screenshot.empty()) {
        // The last frame drawn again, into a back buffer that has not been shown yet.
        Draw(host);
        if (!WriteScreenshot(o.screenshot, _window->pixelWidth(), _window->pixelHeight())) status = 1;
    }
    host.Quit();
    if (counted && drawn > 0 && seconds > 0) {
        char line[128];
        std::snprintf(line, sizeof line, "window: %lld frames in %.3f s, %.1f frames per second", drawn, seconds,
                      static_cast<double>(drawn) / seconds);
        engine::Debug::Log(line);
    }
    return status;
}

} // namespace garden_app
