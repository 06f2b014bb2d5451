#include "app/garden/window/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "app/garden/window/Gl.h"
#include "engine/core/Debug.h"
#include "engine/platform/Files.h"

namespace garden_app {

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Debug::LogError("window: no frame to write to " + path);
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top, a PNG's top to bottom.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = pixels.data() + row * y;
        unsigned char* b = pixels.data() + row * (height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The frame is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // Encoded in memory and replaced whole: whoever waits for the file never reads half of it, and a short
    // write (a full disk) is reported instead of leaving an empty image behind.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(context);
        auto* bytes = static_cast<unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    const bool encoded =
        stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), static_cast<int>(row)) != 0;
    if (!encoded || png.empty() || !engine::Files::WriteAtomic(path, png.data(), png.size())) {
        engine::Debug::LogError("window: cannot write the screenshot " + path);
        return false;
    }
    engine::Debug::Log("window: wrote " + path);
    return true;
}

} // namespace garden_app
