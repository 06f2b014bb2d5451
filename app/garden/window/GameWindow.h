#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace garden_app {

// The desktop window and its OpenGL 3.3 core context. Sizes are in drawable pixels, which is what the
// engine's screen measures; window events report points, which `PointsToPixels` converts.
class GameWindow {
public:
    struct Settings {
        int width = 1280, height = 720;
        bool fullscreen = false;
        std::string title = "Garden";
        // Anti-aliasing samples; unset: 4, or none under a software renderer.
        std::optional<int> samples;
    };

    // Null with the reason when there is no window to be had.
    static std::unique_ptr<GameWindow> Open(const Settings& settings, std::string& whyNot);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    bool multisampled() const { return _samples > 0; }
    // Re-reads the drawable size after the window changed; true when it differs.
    bool RefreshSize();
    float PointsToPixelsX(float x) const {
        return x * _pixelWidth / static_cast<float>(_pointWidth > 0 ? _pointWidth : 1);
    }
    float PointsToPixelsY(float y) const {
        return y * _pixelHeight / static_cast<float>(_pointHeight > 0 ? _pointHeight : 1);
    }
    // 0 off, 1 every display refresh; ignored where the driver offers no choice.
    void SetSwapInterval(int interval);
    void Swap();
    SDL_Window* sdl() const { return _window; }

private:
    GameWindow() = default;
    // The window and its context with `samples` (or none, when the driver refuses them).
    bool Create(const Settings& settings, std::uint32_t flags, int samples, std::string& whyNot);
    void Destroy();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _pixelWidth = 0, _pixelHeight = 0;
    int _pointWidth = 0, _pointHeight = 0;
    int _samples = 0;
    int _swapInterval = -100;
};

} // namespace garden_app
