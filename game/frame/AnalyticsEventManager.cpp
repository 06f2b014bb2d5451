/*
 * Sends each event to the analytics service first and then to the debug log, with an optional
 * single parameter packed as JSON. JsonString builds that text by pulling code points from
 * NextCodePoint and escaping them, so the result is plain ASCII whatever bytes come in.
 */
#include "game/frame/AnalyticsEventManager.h"

#include "engine/core/Debug.h"
#include "engine/services/Analytics.h"

#include <cstdint>
#include <cstdio>

namespace game {
namespace {

// Decodes one code point; malformed sequences give U+FFFD and skip one byte.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The leading bits give the number of bytes that follow: 0xE2 is 1110 0010, so 2. A stray
    // continuation byte such as 0x80 gives -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b0;
    }
    // Must come before the loop below, which would otherwise read past the end of a sequence cut
    // short.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes.
    std::uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (0xC0 0x80 would give 0, below 0x80), values beyond Unicode and lone
    // surrogates.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUnit(std::string& out, std::uint32_t unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
    out += buf;
}

} // namespace

std::string AnalyticsEventManager::JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = NextCodePoint(utf8, i);
        switch (cp) {
        // Here continue moves on to the next code point; break would reach the range tests below
        // and write the character a second time.
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp > 0xFFFF) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give d83d and
            // lower ten bits de00.
            std::uint32_t v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    out += '"';
    return out;
}

void AnalyticsEventManager::OnEvent(const std::string& eventName) {
    engine::Analytics::Instance().SendEvent(eventName);
    engine::Debug::Log(eventName);
}

void AnalyticsEventManager::OnEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& value) {
    std::string json = "{" + JsonString(parameterName) + ":" + JsonString(value) + "}";
    engine::Analytics::Instance().SendEvent(eventName, json);
    engine::Debug::Log(eventName + ", " + json);
}

} // namespace game
