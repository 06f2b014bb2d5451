#pragma once
#include <map>
#include <string>

#include "app/garden/window/Gl.h"

namespace garden_app {

struct Texture {
    GLuint id = 0;
    int width = 1, height = 1;
};

// Image files (PNG, relative to the loaded content folder) as textures, each read once. A file that
// cannot be read is reported once and drawn as plain white, so only its tint shows.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Repeating textures tile (materials, lines); clamped ones stop at their edges (UI images).
    const Texture& Get(const std::string& file, bool repeat);
    const Texture& White() const { return _white; }
    // A soft round dot for particles.
    const Texture& Dot() const { return _dot; }

private:
    Texture _white, _dot;
    // By file, one map per wrap mode; looked up without copying the name.
    std::map<std::string, Texture, std::less<>> _repeating, _clamped;
};

} // namespace garden_app
