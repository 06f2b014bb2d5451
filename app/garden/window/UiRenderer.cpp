/*
 * Turns laid-out UI elements into textured triangles for the shared sprite batch, on canvases in
 * the world or on the screen. Both canvas passes set a transform and send their elements through
 * DrawElement, which calls DrawImage and DrawText in painting order. The screen pass also keeps a
 * scissor box through SetClip, with _clip remembering the one in force. MaskScreenImages draws no
 * colour: it marks in the stencil where screen images will lie, and leaves the test set up so that
 * later drawing skips those pixels. Triangles gather in the batch, so it has to be flushed before
 * GL state they depend on changes.
 */
#include "app/garden/window/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/garden/window/ReadingSide.h"
#include "app/garden/window/SpriteBatch.h"
#include "app/garden/window/TextureCache.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OutlineEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace garden_app {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
// The stencil bit under the screen's images; the world's outlines use the low bits.
constexpr GLuint kHudStencilBit = 0x80;

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A point of the rect as a texture coordinate: images are stored top row first.
Vector2 UvOf(const Rect& r, Vector2 p) { return {(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; }

bool ScreenSpace(const engine::UiElement& e) { return e.canvas && e.canvas->renderMode == engine::CanvasRenderMode::ScreenSpace; }

} // namespace

UiRenderer::UiRenderer(TextureCache& textures, SpriteBatch& batch, const TextAtlas& atlas)
    : _textures(textures), _batch(batch), _atlas(atlas) {}

void UiRenderer::DrawWorldCanvases(const engine::UiDrawList::Elements& elements, const Matrix4& viewProjection,
                                   Vector3 eye) {
    const engine::Canvas* canvas = nullptr;
    for (const engine::UiElement& e : elements) {
        if (!e.canvas || ScreenSpace(e)) continue;
        // The transform is set again only when the canvas changes, so neighbouring elements of one
        // canvas share a run.
        if (e.canvas != canvas) {
            canvas = e.canvas;
            const engine::Transform& t = canvas->transform();
            _batch.Begin(viewProjection * ReadingSide(Matrix4::TRS(t.position(), t.rotation(), t.lossyScale()), eye));
        }
        // No snapping here: canvas units in the world are not pixels, so rounding would shift the
        // text visibly.
        DrawElement(e, e.canvasRect, e.unitScale, false);
    }
    _batch.Flush();
}

void UiRenderer::DrawScreenCanvases(const engine::UiDrawList::Elements& elements, int width, int height) {
    _batch.Begin(Matrix4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height)));
    // A real box never has a negative width, so the first one is always applied. That matters
    // because this function ends with the scissor test off.
    _clip[2] = -1;
    for (const engine::UiElement& e : elements) {
        if (!ScreenSpace(e)) continue;
        if (e.clip.width <= 0 || e.clip.height <= 0) continue;
        SetClip(e.clip, width, height);
        // Font sizes and outline distances are scaled to pixels: size 20 with a scale factor of
        // 1.5 and a unit scale of 1 gives 30.
        DrawElement(e, e.screenRect, e.canvas->scaleFactor() * e.unitScale, true);
    }
    _batch.Flush();
    // Goes after the flush, which still needs the last clip, and keeps that clip from cutting
    // whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::MaskScreenImages(const engine::UiDrawList::Elements& elements, int width, int height) {
    // The images mark a stencil bit of their own, which the frame's first clear has cleared: clearing the
    // stencil again here would leave the depth of every pixel to be read and written back around it.
    glEnable(GL_STENCIL_TEST);
    // Limits writes to this one bit, so the outlines' low bits survive the marking.
    glStencilMask(kHudStencilBit);
    glStencilFunc(GL_ALWAYS, kHudStencilBit, kHudStencilBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    _batch.Begin(Matrix4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height)));
    _batch.SetTexture(_textures.White().id);
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const engine::UiElement& e : elements) {
        // Images that would show nothing leave no mark, or the world would be missing behind them.
        if (!ScreenSpace(e) || !e.image || e.alpha * e.image->color.a <= 0 || e.image->fillAmount() <= 0) continue;
        // Where it is drawn: its rect inside the scroll views' clip.
        const float x0 = std::max(e.screenRect.x, e.clip.x), y0 = std::max(e.screenRect.y, e.clip.y);
        // A rect from x 10 to 60 under a clip from 30 to 130 leaves 30 to 60; a rect wholly
        // outside gives x1 <= x0 and is skipped.
        const float x1 = std::min(e.screenRect.x + e.screenRect.width, e.clip.x + e.clip.width);
        const float y1 = std::min(e.screenRect.y + e.screenRect.height, e.clip.y + e.clip.height);
        if (x1 <= x0 || y1 <= y0) continue;
        const Vector3 corner[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        _batch.Quad(corner, uv, Color::white());
    }
    _batch.Flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // From here on pixels pass only where the screen bit is clear. The stencil test stays on and
    // the depth test off on return, so the caller has to set what it needs next.
    glStencilFunc(GL_EQUAL, 0, kHudStencilBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void UiRenderer::SetClip(const Rect& clip, int width, int height) {
    // Clips reaching past the screen are no clip at all.
    bool none = clip.x <= 0 && clip.y <= 0 && clip.x + clip.width >= static_cast<float>(width) &&
                clip.y + clip.height >= static_cast<float>(height);
    // A width of -1 stands for no clip, which a box of zero width, hiding everything, must not be
    // confused with.
    int box[4] = {0, 0, -1, -1};
    if (!none) {
        // Rounds outward so that partly covered pixels stay: a clip from 10.4 to 30.6 becomes 10
        // to 31, a width of 21.
        int x0 = static_cast<int>(std::floor(std::max(clip.x, 0.0f)));
        int y0 = static_cast<int>(std::floor(std::max(clip.y, 0.0f)));
        int x1 = static_cast<int>(std::ceil(std::min(clip.x + clip.width, static_cast<float>(width))));
        int y1 = static_cast<int>(std::ceil(std::min(clip.y + clip.height, static_cast<float>(height))));
        // A clip wholly off the screen would come out negative, which glScissor rejects and which
        // would read here as no clip.
        box[0] = x0, box[1] = y0, box[2] = std::max(0, x1 - x0), box[3] = std::max(0, y1 - y0);
    }
    if (std::equal(box, box + 4, _clip)) return;
    // The gathered triangles belong to the old clip and have to be drawn before it changes.
    _batch.Flush();
    std::copy(box, box + 4, _clip);
    if (box[2] < 0) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
    }
}

// Draws back to front: the outline's copies, then the image, then the text. The unit turns font
// sizes and outline distances into the rect's own units.
void UiRenderer::DrawElement(const engine::UiElement& e, const Rect& rect, float unit, bool snap) {
    // The outline is the element drawn again, in the outline's colour, shifted each way by its distance.
    if (e.outline) {
        Color oc = WithAlpha(e.outline->color, e.alpha);
        Vector2 d{e.outline->distance.x * unit, e.outline->distance.y * unit};
        const Vector2 shifts[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        for (Vector2 s : shifts) {
            Rect moved{rect.x + s.x, rect.y + s.y, rect.width, rect.height};
            // The image's own alpha counts too, so a faint image gets a faint outline: 0.5 on both
            // gives 0.25 before the element's alpha.
            if (e.image) DrawImage(e, moved, Color{oc.r, oc.g, oc.b, oc.a * e.image->color.a});
            if (e.text) DrawText(e, moved, unit, oc, snap);
        }
    }
    if (e.image) {
        Color c = e.image->color;
        if (e.image->sprite) c = Tint(c, e.image->sprite->color);
        DrawImage(e, rect, WithAlpha(c, e.alpha));
    }
    if (e.text) DrawText(e, rect, unit, WithAlpha(e.text->color, e.alpha), snap);
}

void UiRenderer::DrawImage(const engine::UiElement& e, Rect r, Color color) {
    const engine::Image& image = *e.image;
    if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const engine::Sprite* sprite = image.sprite;
    // A sprite without an image file, or no sprite at all, gives a plain rectangle in the tint.
    _batch.SetTexture(sprite && !sprite->image.empty() ? _textures.Get(sprite->image, false).id : _textures.White().id);

    float amount = image.fillAmount();
    if (amount <= 0) return;
    Rect shown = r;
    if (amount < 1 && image.fillMethod != engine::FillMethod::Radial360) {
        switch (image.fillOrigin) {
        case engine::FillOrigin::Left: shown.width *= amount; break;
        case engine::FillOrigin::Right:
            // A quarter fill from the right of a rect 100 wide moves its left edge by 75 and
            // leaves a width of 25.
            shown.x += shown.width * (1 - amount);
            shown.width *= amount;
            break;
        case engine::FillOrigin::Bottom: shown.height *= amount; break;
        case engine::FillOrigin::Top:
            shown.y += shown.height * (1 - amount);
            shown.height *= amount;
            break;
        }
    }
    if (amount >= 1 || image.fillMethod != engine::FillMethod::Radial360) {
        Vector2 p[4] = {{shown.x, shown.y}, {shown.x + shown.width, shown.y}, {shown.x + shown.width, shown.y + shown.height},
                        {shown.x, shown.y + shown.height}};
        const Vector3 corner[4] = {{p[0].x, p[0].y, 0}, {p[1].x, p[1].y, 0}, {p[2].x, p[2].y, 0}, {p[3].x, p[3].y, 0}};
        // Coordinates are taken against the full rect, not the shown part, so a partial fill
        // uncovers the image instead of squeezing it.
        const Vector2 uv[4] = {UvOf(r, p[0]), UvOf(r, p[1]), UvOf(r, p[2]), UvOf(r, p[3])};
        _batch.Quad(corner, uv, color);
        return;
    }

    // A radial fill is a fan from the centre; the rect's edge is straight between its corners, so
    // the sweep's ends and the corners inside it are all the points the fan needs.
    Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Angles run anticlockwise from the right with y up, so the top is at a quarter turn and the
    // left at a half.
    float start = image.fillOrigin == engine::FillOrigin::Bottom ? -kPi / 2
                  : image.fillOrigin == engine::FillOrigin::Right ? 0.0f
                  : image.fillOrigin == engine::FillOrigin::Top   ? kPi / 2
                                                                  : kPi;
    float dir = image.fillClockwise ? -1.0f : 1.0f;
    float sweep = 2 * kPi * amount;
    // Follows a ray from the centre to whichever side it meets first. A ray almost parallel to a
    // pair of sides gets a huge distance for them, which avoids dividing by zero and lets the
    // other pair decide.
    auto edge = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    // Room for the sweep's start, up to four corners and its end.
    float steps[6];
    int n = 0;
    steps[n++] = 0;
    // Offsets along the sweep of the corners it passes, in order.
    float passed[4];
    int m = 0;
    for (float corner : corners) {
        // Adding two full turns keeps the value given to fmod positive, as fmod keeps the sign of
        // its input. On a square filled clockwise from the top, the top right corner lies at (pi/4
        // - pi/2) * -1 = pi/4, so any fill above an eighth passes it.
        float offset = std::fmod((corner - start) * dir + 4 * kPi, 2 * kPi);
        if (!(offset > 0 && offset < sweep)) continue;
        // At most four: kept in order as they come.
        int at = m++;
        for (; at > 0 && passed[at - 1] > offset; --at) passed[at] = passed[at - 1];
        passed[at] = offset;
    }
    for (int i = 0; i < m; ++i) steps[n++] = passed[i];
    steps[n++] = sweep;
    const Vector3 centre{c.x, c.y, 0};
    // Each neighbouring pair of steps makes one triangle: a quarter of that square has steps 0,
    // pi/4 and pi/2, so two triangles.
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 a = edge(start + dir * steps[i]), b = edge(start + dir * steps[i + 1]);
        const Vector3 tri[3] = {centre, {a.x, a.y, 0}, {b.x, b.y, 0}};
        const Vector2 uv[3] = {UvOf(r, c), UvOf(r, a), UvOf(r, b)};
        _batch.Triangle(tri, uv, color);
    }
}

void UiRenderer::DrawText(const engine::UiElement& e, Rect r, float unit, Color color, bool snap) {
    const engine::Text& text = *e.text;
    if (!_atlas.valid() || text.text.empty() || color.a <= 0) return;
    _batch.SetTexture(_atlas.texture());
    std::string_view all = text.text;
    float em = static_cast<float>(text.fontSize) * unit;
    float lineHeight = _atlas.LineHeight(em);
    // The descent is negative, so subtracting it adds the part below the baseline. What is left of
    // the line height is split evenly above and below each line.
    float spare = lineHeight - (_atlas.Ascent(em) - _atlas.Descent(em));
    auto lines = static_cast<float>(std::count(all.begin(), all.end(), '\n') + 1);
    float block = lines * lineHeight;
    // Relies on the alignments being numbered row by row, three to a row: 5 gives row 1 and column
    // 2, middle right.
    int a = static_cast<int>(text.alignment);
    int row = a / 3, column = a % 3;
    // Rows: upper, middle, lower; columns: left, centre, right.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) * 0.5f : r.y + block;
    std::size_t start = 0;
    // The <= lets a closing line break yield an empty last line, matching the count above: "a\n"
    // is two lines both here and in the block's height.
    for (int k = 0; start <= all.size(); ++k) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(start, end - start);
        float w = _atlas.LineWidth(line, em);
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        // Lines go down from the top while y points up, so each later baseline is one line height
        // lower.
        float baseline = top - static_cast<float>(k) * lineHeight - spare * 0.5f - _atlas.Ascent(em);
        // Whole pixels keep small screen text sharp.
        if (snap) {
            x = std::round(x);
            baseline = std::round(baseline);
        }
        // The list is a member so that its memory is reused from line to line.
        _glyphs.clear();
        _atlas.LayoutLine(line, em, x, baseline, _glyphs);
        for (const GlyphQuad& g : _glyphs) {
            const Vector3 corner[4] = {{g.x0, g.y0, 0}, {g.x1, g.y0, 0}, {g.x1, g.y1, 0}, {g.x0, g.y1, 0}};
            const Vector2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            _batch.Quad(corner, uv, color);
        }
        start = end + 1;
    }
}

} // namespace garden_app
