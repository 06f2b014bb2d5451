#include "app/garden/WindowFrontEnd.h"

#include "app/garden/GameFiles.h"
#include "app/garden/Options.h"
#include "engine/core/Debug.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace garden_app {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(Options& options) {
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) {
        engine::Debug::Log("window: no display; running headless");
        return nullptr;
    }
    // Loaded once for the life of the process: the display and sound libraries it brings are not made to
    // be unloaded.
    std::string path = GameFiles::WindowModule();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto open = module ? reinterpret_cast<OpenWindowFunction>(dlsym(module, OpenWindowSymbol)) : nullptr;
    if (!open) {
        const char* why = dlerror();
        engine::Debug::LogError("window: cannot load " + path + ": " + (why ? why : "no entry point") +
                                "; running headless");
        return nullptr;
    }
    return std::unique_ptr<WindowFrontEnd>(open(options));
}

} // namespace garden_app
