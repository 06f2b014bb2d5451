#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plain file access. Writes are atomic replaces: temporary file, flush, rename over the old one,
// so a crash or refused write leaves the old file whole.
class Files {
public:
    static bool Exists(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // Returns false (and logs an error line) when the file could not be written.
    static bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // A missing file is no error.
    static void Delete(const std::string& path);
    // Keeps a damaged file beside itself as `<path>.bad`, replacing an older one.
    static void KeepAsBad(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

} // namespace engine
