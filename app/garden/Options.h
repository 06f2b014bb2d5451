#pragma once
#include <optional>
#include <string>
#include <vector>

namespace garden_app {

struct Options {
    bool headless = false;
    bool help = false;
    // The window: full screen on the desktop's display; the last frame written as a PNG.
    bool fullscreen = false;
    std::string screenshot;
    // Anti-aliasing samples; unset: 4, or none when the renderer is software.
    std::optional<int> msaa;
    std::string scene;
    std::optional<long long> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 90.0f;
    int width = 1280, height = 720;
    std::string dataDir;
    std::string contentDir;
    std::optional<unsigned long long> seed;
    std::string inputScript;
    // The game scene's editor commands.
    std::optional<float> timeScale;
    bool deleteGardenSaves = false;
    // At the end of the run, the world position of the first active object of this name is printed, and
    // its health when it can be hit.
    std::string printPosition;

    // The frames a run is limited to (--frames, or --seconds of frames at --dt); -1 for an open run.
    long long FrameLimit() const;
};

// Parses the command line; returns a one-line reason on failure.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
const char* UsageText();

} // namespace garden_app
