/*
 * Starts the game from the command line and runs it in a window or, when none is wanted or
 * available, in a headless loop. Options and the input script are checked before a window opens or
 * the game starts, so a mistake in them ends the program early with status 2. The window then
 * opens, the host starts, and one of the two loops takes over until the run ends.
 */
#include "app/garden/GameHost.h"
#include "app/garden/InputScript.h"
#include "app/garden/Options.h"
#include "app/garden/WindowFrontEnd.h"

#include "engine/core/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// The handler does no more than set this flag, of a type a signal handler may write; the headless
// loop reads it between frames.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Without a frame or time limit a headless run paces itself to real time until stopped.
int RunHeadless(garden_app::GameHost& host, const garden_app::Options& o, garden_app::InputScript* script) {
    const long long frames = o.FrameLimit();
    bool paced = frames < 0;
    // Deadlines are added up from this start rather than measured from the end of each frame, so
    // time spent inside a frame does not slow the pace.
    auto next = std::chrono::steady_clock::now();
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        if (g_stop) break;
        // A quit from the script ends the loop before the frame it was due in is run.
        if (script && script->Apply(engine::Time::unscaledTime(), host.engine(), engine::Screen::height())) break;
        // Empties the list each frame, logging each request in place of a picture.
        for (std::string file; script && script->TakeScreenshot(file);)
            engine::Debug::Log("input script: no window to take the screenshot " + file + " from");
        host.Frame(o.dt);
        if (host.engine().QuitRequested()) break;
        if (paced) {
            // The default dt of 1/90 becomes 11111 whole microseconds.
            next += std::chrono::microseconds(static_cast<long long>(o.dt * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    // Reached from each way out of the loop, so a stopped run also saves its preferences.
    host.Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    garden_app::Options options;
    if (auto error = garden_app::ParseOptions(args, options)) {
        std::fprintf(stderr, "garden: %s\n", error->c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(garden_app::UsageText(), stdout);
        return 0;
    }
    // Added before the window and the game start, so their messages are printed. The flush lets a
    // reader on a pipe see each line at once.
    engine::Debug::AddSink([](const engine::LogLine& line) {
        std::printf("%s%s\n", line.level == engine::LogLevel::Error ? "ERROR: " : "", line.text.c_str());
        std::fflush(stdout);
    });

    garden_app::InputScript script;
    if (!options.inputScript.empty())
        if (auto error = garden_app::InputScript::Load(options.inputScript, script)) {
            std::fprintf(stderr, "garden: %s\n", error->c_str());
            return 2;
        }

    // The window opens first so the first scene lays out for its real size; it outlives the game,
    // whose sounds play through it to the end.
    std::unique_ptr<garden_app::WindowFrontEnd> window;
    if (!options.headless) window = garden_app::WindowFrontEnd::Open(options);
    // Covers a window that failed to open; --headless with --screenshot was already refused with
    // the options.
    if (!window && !options.screenshot.empty()) {
        std::fprintf(stderr, "garden: --screenshot needs a window, and none could be opened\n");
        return 2;
    }

    garden_app::GameHost host;
    if (auto error = host.Start(options)) {
        std::fprintf(stderr, "garden: the game cannot start:\n%s\n", error->c_str());
        return 2;
    }
    if (window) return window->Run(host, options, options.inputScript.empty() ? nullptr : &script);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return RunHeadless(host, options, options.inputScript.empty() ? nullptr : &script);
}
