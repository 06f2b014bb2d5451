#pragma once
#include <vector>

#include "app/garden/window/Matrix4.h"
#include "app/garden/window/TextAtlas.h"
#include "engine/math/Color.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace garden_app {

class SpriteBatch;
class TextureCache;

// Draws the UI's draw list: images (sprite colour and picture, fills), texts, their outlines and the
// canvas groups' alpha. Screen-space canvases draw over everything in screen pixels, clipped by their
// scroll views; world-space canvases draw in the world through the camera.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, SpriteBatch& batch, const TextAtlas& atlas);

    // Each canvas turned to read the right way round for `eye` (ReadingSide).
    void DrawWorldCanvases(const engine::UiDrawList::Elements& elements, const Matrix4& viewProjection,
                           engine::Vector3 eye);
    void DrawScreenCanvases(const engine::UiDrawList::Elements& elements, int width, int height);
    // Marks in the stencil buffer where the screen-space canvases will draw an image, and leaves the stencil
    // test passing only elsewhere: world labels drawn next stay under the HUD's panels, even see-through ones.
    // The caller turns the test off again.
    void MaskScreenImages(const engine::UiDrawList::Elements& elements, int width, int height);

private:
    // `rect` in the units being drawn; `unit` is how many of them one canvas unit of the element is.
    void DrawElement(const engine::UiElement& e, const engine::Rect& rect, float unit, bool snap);
    void DrawImage(const engine::UiElement& e, engine::Rect rect, engine::Color color);
    void DrawText(const engine::UiElement& e, engine::Rect rect, float unit, engine::Color color, bool snap);
    void SetClip(const engine::Rect& clip, int width, int height);

    TextureCache& _textures;
    SpriteBatch& _batch;
    const TextAtlas& _atlas;
    std::vector<GlyphQuad> _glyphs;
    // The scissor box in use; width < 0 when clipping is off.
    int _clip[4] = {0, 0, -1, -1};
};

} // namespace garden_app
