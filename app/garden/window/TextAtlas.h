#pragma once
#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/garden/window/Gl.h"

namespace garden_app {

// One glyph to draw: its box in text units (y up, the pen's baseline at y = 0) and where it sits in
// the atlas texture.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// The glyphs of one TrueType font (Latin-1 and common punctuation) rasterised once into a texture
// whose alpha is the coverage. Sizes are em sizes in the caller's units.
class TextAtlas {
public:
    // Without a usable font it stays empty (one error line) and draws no text.
    explicit TextAtlas(const std::string& fontFile);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    bool valid() const { return _texture != 0; }
    GLuint texture() const { return _texture; }

    // Baseline-to-baseline distance, and the ascent above the baseline, per em size.
    float LineHeight(float size) const { return _lineHeight * size; }
    float Ascent(float size) const { return _ascent * size; }
    float Descent(float size) const { return _descent * size; }
    // Advance of one line (no line breaks in it).
    float LineWidth(std::string_view line, float size) const;
    // Appends the glyphs of one line with the pen starting at (x, baseline).
    void LayoutLine(std::string_view line, float size, float x, float baseline, std::vector<GlyphQuad>& out) const;

private:
    // Index into _chars of a code point, or that of '?' for one the atlas lacks.
    int Index(unsigned codepoint) const;

    static constexpr int kSize = 1024;
    static constexpr float kBakedEm = 40;
    GLuint _texture = 0;
    std::vector<stbtt_packedchar> _chars;
    // Per em, in the same units.
    float _lineHeight = 1.2f, _ascent = 0.9f, _descent = -0.25f;
};

// Decodes one UTF-8 code point at `i` and steps past it; malformed bytes read as U+FFFD.
unsigned NextCodepoint(std::string_view text, std::size_t& i);

} // namespace garden_app
