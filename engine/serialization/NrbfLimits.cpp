/*
 * Checks multi-byte UTF-8 sequences and words the refusals behind the inline limit checks. Fail
 * keeps the first reason and returns false, so callers can return its result directly.
 */
#include "engine/serialization/NrbfLimits.h"

namespace engine::nrbf {

bool IsValidMultibyteUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t code;
        if ((c & 0xE0) == 0xC0)
            extra = 1, code = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, code = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, code = c & 0x07;
        else
            return false;
        // With two bytes left, a three-byte sequence (extra 2) is refused here, before the loop
        // could read past the end.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code for each count of extra bytes, which rules out overlong forms: C0 80
        // decodes to 0, below 0x80.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool StreamLimits::RefuseArray(std::int32_t length) {
    // An earlier failure keeps its reason. Past the length check, the stream's total is what went
    // over.
    if (Failed()) return false;
    if (length < 0 || length > kMaxArrayLength) return Fail("bad array length " + std::to_string(length));
    return Fail("too many array elements");
}

bool StreamLimits::RefuseText() {
    return Fail("string is not UTF-8");
}

bool StreamLimits::Refuse() {
    return Fail("stream expands past the size limit");
}

bool StreamLimits::Fail(std::string reason) {
    if (!_failed) _error = std::move(reason);
    _failed = true;
    return false;
}

} // namespace engine::nrbf
