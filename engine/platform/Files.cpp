#include "engine/platform/Files.h"

#include "engine/core/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            Debug::LogError("Could not write " + path + ": " + std::strerror(err));
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Debug::LogError("Could not write " + path + ": " + std::strerror(err));
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Debug::LogError("Could not write " + path + ": " + std::strerror(err));
        return false;
    }
    return true;
}

bool Files::WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}

void Files::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void Files::KeepAsBad(const std::string& path) {
    std::error_code ec;
    fs::rename(path, path + ".bad", ec);
    if (ec) Debug::LogError("Could not keep " + path + " as .bad: " + ec.message());
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

} // namespace engine
