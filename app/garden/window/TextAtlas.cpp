/*
 * Bakes a font's glyphs into one coverage texture and lays out lines of UTF-8 text as textured
 * boxes. The constructor packs the ranges below back to back in _chars, and Index walks them in
 * the same order to find a glyph. LineWidth and LayoutLine step through text with NextCodepoint
 * and scale baked pixels to the wanted size. The texture is made last, so an early return leaves
 * the atlas invalid and it measures and draws nothing.
 */
#include "app/garden/window/TextAtlas.h"

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace garden_app {
namespace {

// A run of `count` consecutive code points from `first`; the order of the runs fixes the layout of
// _chars.
struct Range {
    unsigned first;
    int count;
};
// Latin-1 covers the game's languages; then dashes, quotes and the ellipsis, the euro sign, and the
// replacement character for anything else.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}, {0xFFFD, 1}};

} // namespace

// `i` must be inside the text. Each call moves it on by at least one byte, so loops over malformed
// text still end.
unsigned NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9, C3 & 1F is 3, and 3 << 6 |
    // 29 gives E9, the letter é.
    unsigned cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte isn't consumed, so a valid character right after a cut-off one still
        // decodes.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

TextAtlas::TextAtlas(const std::string& fontFile) {
    if (fontFile.empty()) {
        engine::Debug::LogError("window: fontconfig found no TrueType sans-serif font (install fonts-dejavu-core); "
                                "text is not drawn");
        return;
    }
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        engine::Debug::LogError("window: cannot read the font " + fontFile + "; text is not drawn");
        return;
    }
    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    // Sized in full before pointers into it are handed out. Entries start zeroed, so a skipped
    // glyph keeps an advance of 0, which Index looks for.
    _chars.resize(static_cast<std::size_t>(total));
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range p{};
        // STBTT_POINT_SIZE makes the size mean the em, not ascent to descent, to match the metrics
        // below and the later division by kBakedEm.
        p.font_size = STBTT_POINT_SIZE(kBakedEm);
        p.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        p.num_chars = r.count;
        p.chardata_for_range = _chars.data() + offset;
        ranges.push_back(p);
        offset += r.count;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kSize, kSize, 0, 2, nullptr)) {
        engine::Debug::LogError("window: cannot make the glyph atlas; text is not drawn");
        return;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    // Missing glyphs fall back to '?' when laid out.
    stbtt_PackSetSkipMissingCodepoints(&pack, 1);
    int packed = stbtt_PackFontRanges(&pack, font.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!packed) engine::Debug::LogError("window: some glyphs of " + fontFile + " do not fit the atlas");

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Turns font units into fractions of an em. The descent is negative, so subtracting it adds to
    // the line height.
    float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1);
    _ascent = ascent * perEm;
    _descent = descent * perEm;
    _lineHeight = (ascent - descent + gap) * perEm;

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // Sampled as white with the coverage as alpha, so the sprite shader tints it like any image.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
}

TextAtlas::~TextAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

int TextAtlas::Index(unsigned cp) const {
    // For é (233) the first range adds 95 and 233 - 160 adds 73, giving 168.
    int offset = 0;
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp < r.first + static_cast<unsigned>(r.count)) {
            int i = offset + static_cast<int>(cp - r.first);
            // A glyph the font lacks was skipped when packing and has an empty box.
            const stbtt_packedchar& c = _chars[static_cast<std::size_t>(i)];
            if (c.xadvance != 0 || cp == ' ') return i;
            break;
        }
        offset += r.count;
    }
    // '?' lies in the first range, which starts at 32, so its index is 31.
    return '?' - 32;
}

float TextAtlas::LineWidth(std::string_view line, float size) const {
    if (!valid()) return 0;
    float width = 0;
    for (std::size_t i = 0; i < line.size();) width += _chars[static_cast<std::size_t>(Index(NextCodepoint(line, i)))].xadvance;
    return width * size / kBakedEm;
}

void TextAtlas::LayoutLine(std::string_view line, float size, float x, float baseline, std::vector<GlyphQuad>& out) const {
    if (!valid()) return;
    float scale = size / kBakedEm;
    float penX = 0, penY = 0;
    for (std::size_t i = 0; i < line.size();) {
        unsigned cp = NextCodepoint(line, i);
        stbtt_aligned_quad q;
        // This moves penX on in baked pixels, for a space too, so skipping the box afterwards
        // keeps the gap.
        stbtt_GetPackedQuad(_chars.data(), kSize, kSize, Index(cp), &penX, &penY, &q, 0);
        if (cp == ' ' || q.x1 <= q.x0) continue;
        // The atlas measures down from the baseline; text units measure up.
        out.push_back({x + q.x0 * scale, baseline - q.y1 * scale, x + q.x1 * scale, baseline - q.y0 * scale, q.s0, q.t1,
                       q.s1, q.t0});
    }
}

} // namespace garden_app
