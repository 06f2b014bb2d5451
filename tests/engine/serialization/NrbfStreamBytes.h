/*
 * Builds a byte stream by appending to one buffer. The methods return the same object, so chained
 * calls read in stream order. Nothing checks ids, lengths or record order, which lets a test make
 * malformed streams as easily as good ones.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// Builds streams by hand, for shapes the writer never produces.
struct NrbfStreamBytes {
    std::vector<std::uint8_t> bytes;

    NrbfStreamBytes& U8(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    NrbfStreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes first, seven bits a byte, lowest first, with the high bit set while more
    // follow: 10000 becomes 0x90 0x4E. An empty string still writes one zero byte.
    NrbfStreamBytes& Str(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            U8(length ? b | 0x80 : b);
        } while (length);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The stream header (root 1) and library 2.
    NrbfStreamBytes& Start() {
        U8(0).I32(1).I32(-1).I32(1).I32(0);
        return U8(12).I32(2).Str("Lib");
    }
};

} // namespace engine::test
