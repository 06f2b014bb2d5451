/*
 * Loads image files into GL textures on first request and hands out the cached result afterwards,
 * next to two images built in code. Get returns references to entries of a std::map, which stay
 * valid as more files are added. Files that fail to load are cached as copies of the white
 * texture, so several entries can share its id.
 */
#include "app/garden/window/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"

namespace garden_app {
namespace {

Texture Upload(const unsigned char* rgba, int width, int height, bool repeat, bool mipmaps) {
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Wrapping is stored in the texture itself, so a file wanted both ways is uploaded twice, once
    // for each map.
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

} // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    _white = Upload(white, 1, 1, true, false);
    constexpr int kDot = 32;
    std::vector<unsigned char> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres mapped to -1..1. Alpha is the square root of 1 - r: at r = 0.75 that
            // is 0.5, stored as 128, and it reaches 0 at the rim.
            float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            dot[(y * kDot + x) * 4 + 3] = static_cast<unsigned char>(std::lround(255 * std::sqrt(a)));
        }
    _dot = Upload(dot.data(), kDot, kDot, false, true);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &_white.id);
    glDeleteTextures(1, &_dot.id);
    // Entries for unreadable files hold the white id, which is already deleted above.
    for (auto* textures : {&_repeating, &_clamped})
        for (auto& [file, t] : *textures)
            if (t.id != _white.id) glDeleteTextures(1, &t.id);
}

const Texture& TextureCache::Get(const std::string& file, bool repeat) {
    if (file.empty()) return _white;
    auto& textures = repeat ? _repeating : _clamped;
    auto found = textures.find(file);
    if (found != textures.end()) return found->second;
    std::string path = engine::ContentDatabase::Instance().directory() + "/" + file;
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb expand any image to RGBA, as Upload expects, whatever `channels` reports.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        engine::Debug::LogError("window: cannot read the image " + path + " (" + stbi_failure_reason() +
                                "); drawing it plain");
        return textures[file] = _white;
    }
    Texture t = Upload(pixels, w, h, repeat, true);
    stbi_image_free(pixels);
    return textures[file] = t;
}

} // namespace garden_app
