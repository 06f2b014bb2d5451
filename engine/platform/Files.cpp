#include "engine/platform/Files.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Unique per process and per write, so two processes (or this process's two threads) writing one file
// never share a temporary file.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

bool IsTemporaryName(const std::string& name) {
    // NAME.tmp.<pid>.<n>
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    auto pidDot = name.rfind('.', dot - 1);
    if (pidDot == std::string::npos || pidDot + 1 == dot || pidDot < 4) return false;
    auto digits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    return digits(dot + 1, name.size()) && digits(pidDot + 1, dot) &&
           name.compare(pidDot - 4, 4, ".tmp") == 0;
}

// The atomic replace itself; the reason goes to `error` (out), nothing is logged, so the writer thread can
// use it too.
bool Replace(const std::string& path, const void* data, std::size_t size, bool createParents,
             std::string& error) {
    std::string tmp = TemporaryName(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT && createParents) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        error = "Could not write " + path + ": " + std::strerror(err);
        return false;
    };
    if (fd < 0) {
        int err = errno;
        error = "Could not write " + path + ": " + std::strerror(err);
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
            return fail(err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
    return true;
}

// The writer thread and what it owes. One mutex guards everything; the main thread posts and waits, the
// writer takes one file at a time and writes it outside the lock.
class Writer {
public:
    static Writer& Instance() {
        static Writer writer;
        return writer;
    }

    ~Writer() {
        {
            std::unique_lock lock(_mutex);
            _stop = true;
        }
        _work.notify_all();
        if (_thread.joinable()) _thread.join();
        // The debug log may already be gone this late; the error still reaches the terminal.
        for (const auto& line : _errors)
            std::fprintf(stderr, "ERROR: %s\n", line.c_str());
    }

    void Post(const std::string& path, std::vector<std::uint8_t> bytes) {
        {
            std::unique_lock lock(_mutex);
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
            // A file already owed keeps its place in the queue and the time it was first asked for.
            auto [it, added] = _pending.try_emplace(path);
            if (added) it->second = {{}, _nextOrder++, Clock::now()};
            it->second.bytes = std::move(bytes);
        }
        _work.notify_all();
        DeliverErrors();
    }

    // Waits until the file's newest content is written; with `dropPending` a write not yet begun is
    // dropped instead, for callers about to replace or remove the file themselves.
    // Returns whether the newest write of the file succeeded.
    bool Settle(const std::string& path, bool dropPending) {
        bool ok;
        {
            std::unique_lock lock(_mutex);
            if (dropPending) _pending.erase(path);
            if (_pending.contains(path) || _writing == path) {
                ++_waiting;
                _work.notify_all();
                _progress.wait(lock, [&] { return !_pending.contains(path) && _writing != path; });
                --_waiting;
            }
            if (dropPending) _failed.erase(path);
            ok = !_failed.contains(path);
        }
        DeliverErrors();
        return ok;
    }

    void Flush() {
        {
            std::unique_lock lock(_mutex);
            ++_waiting;
            _work.notify_all();
            _progress.wait(lock, [&] { return _pending.empty() && _writing.empty(); });
            --_waiting;
        }
        DeliverErrors();
    }

private:
    using Clock = std::chrono::steady_clock;
    // Changes that come in a burst (several keys in one frame) make one write: a file's write starts this
    // long after it was first asked for, well under a frame, unless someone is waiting for it.
    static constexpr std::chrono::milliseconds kGather{4};

    struct Pending {
        std::vector<std::uint8_t> bytes;
        std::uint64_t order = 0; // files are written in the order they were first asked for
        Clock::time_point since;
    };

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _work.wait(lock, [&] { return _stop || !_pending.empty(); });
            if (_pending.empty()) return; // stopping with nothing owed
            // First in, first written: a file changed every frame must not hold back the others.
            auto oldest =
                std::min_element(_pending.begin(), _pending.end(), [](const auto& a, const auto& b) {
                    return a.second.order < b.second.order;
                });
            auto due = oldest->second.since + kGather;
            if (!_stop && _waiting == 0 && Clock::now() < due) {
                _work.wait_until(lock, due, [&] { return _stop || _waiting > 0; });
                continue; // a delete or a direct write may have taken files off the list meanwhile
            }
            auto node = _pending.extract(oldest);
            _writing = node.key();
            lock.unlock();
            std::string error;
            const auto& bytes = node.mapped().bytes;
            bool ok = Replace(node.key(), bytes.data(), bytes.size(), true, error);
            lock.lock();
            if (ok) {
                _failed.erase(_writing);
            } else {
                _failed.insert(_writing);
                _errors.push_back(std::move(error));
            }
            _writing.clear();
            _progress.notify_all();
        }
    }

    // Error lines are logged on the caller's thread (the main thread), never on the writer's.
    void DeliverErrors() {
        std::vector<std::string> lines;
        {
            std::unique_lock lock(_mutex);
            lines.swap(_errors);
        }
        for (const auto& line : lines)
            Debug::LogError(line);
    }

    std::mutex _mutex;
    std::condition_variable _work;     // something to write, someone waiting, or stop
    std::condition_variable _progress; // a write finished
    std::map<std::string, Pending, std::less<>> _pending;
    std::uint64_t _nextOrder = 0;
    std::string _writing;                       // the file being written now; empty when idle
    std::set<std::string, std::less<>> _failed; // files whose newest write failed
    std::vector<std::string> _errors;
    int _waiting = 0;
    bool _stop = false;
    std::thread _thread;
};

// Files this process must not touch (main thread only).
std::set<std::string, std::less<>>& LeftAlone() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}

template <class Buffer>
std::optional<Buffer> Read(const std::string& path, Files::ReadFailure& failure, std::size_t maxBytes) {
    Writer::Instance().Settle(path, false);
    auto fail = [&](Files::ReadProblem problem, std::string reason) {
        failure = {problem, std::move(reason)};
        return std::optional<Buffer>();
    };
    // Non-blocking so that a pipe in the file's place cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        return fail(err == ENOENT ? Files::ReadProblem::Missing : Files::ReadProblem::Unreadable,
                    std::strerror(err));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(Files::ReadProblem::Unreadable, std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return fail(Files::ReadProblem::Unreadable, "a directory is where the file should be");
    if (!S_ISREG(st.st_mode)) return fail(Files::ReadProblem::Unreadable, "not a regular file");
    auto tooLarge = [&] {
        return fail(Files::ReadProblem::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    try {
        Buffer buffer;
        buffer.resize(static_cast<std::size_t>(st.st_size));
        std::size_t used = 0;
        char probe[4096];
        for (;;) {
            // Into the buffer while it has room, then into the probe: the file may have grown since the
            // fstat, and a read of 0 bytes marks its end.
            bool full = used == buffer.size();
            ssize_t n = full ? ::read(fd, probe, sizeof probe)
                             : ::read(fd, buffer.data() + used, buffer.size() - used);
            if (n < 0) {
                if (errno == EINTR) continue;
                return fail(Files::ReadProblem::Unreadable, std::strerror(errno));
            }
            if (n == 0) break;
            if (full) buffer.insert(buffer.end(), probe, probe + n);
            used += static_cast<std::size_t>(n);
            if (used > maxBytes) return tooLarge();
        }
        buffer.resize(used);
        return buffer;
    } catch (const std::bad_alloc&) {
        return fail(Files::ReadProblem::Unreadable, "too large to hold in memory");
    } catch (const std::length_error&) {
        return fail(Files::ReadProblem::Unreadable, "too large to hold in memory");
    }
}

} // namespace

bool Files::Exists(const std::string& path) {
    Writer::Instance().Settle(path, false);
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path) {
    ReadFailure failure;
    return ReadBytes(path, failure);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path, ReadFailure& failure,
                                                          std::size_t maxBytes) {
    return Read<std::vector<std::uint8_t>>(path, failure, maxBytes);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    ReadFailure failure;
    return ReadText(path, failure);
}

std::optional<std::string> Files::ReadText(const std::string& path, ReadFailure& failure) {
    return Read<std::string>(path, failure, kNoSizeLimit);
}

bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size) {
    if (LeftAlone().contains(path)) return false;
    Writer::Instance().Settle(path, true);
    std::string error;
    if (Replace(path, data, size, false, error)) return true;
    Debug::LogError(error);
    return false;
}

bool Files::WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}

void Files::WriteAtomicLater(const std::string& path, std::vector<std::uint8_t> bytes) {
    if (LeftAlone().contains(path)) return;
    Writer::Instance().Post(path, std::move(bytes));
}

void Files::WriteAtomicLater(const std::string& path, const std::string& text) {
    WriteAtomicLater(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Files::Flush() {
    Writer::Instance().Flush();
}

bool Files::Flush(const std::string& path) {
    bool ok = Writer::Instance().Settle(path, false);
    return ok && !LeftAlone().contains(path);
}

void Files::Delete(const std::string& path) {
    if (LeftAlone().contains(path)) return;
    Writer::Instance().Settle(path, true);
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<std::string> Files::KeepAsBad(const std::string& path) {
    if (LeftAlone().contains(path)) return std::nullopt;
    Writer::Instance().Settle(path, true);
    // renameat2 with RENAME_NOREPLACE never overwrites an earlier copy, even one that appears meanwhile.
    for (int n = 0; n < 10000; ++n) {
        std::string bad = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0) return bad;
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {
            // A file system without the flag: look first, then rename.
            std::error_code ec;
            if (fs::exists(bad, ec)) continue;
            fs::rename(path, bad, ec);
            if (!ec) return bad;
            Debug::LogError("Could not keep " + path + " as " + bad + ": " + ec.message());
            return std::nullopt;
        }
        Debug::LogError("Could not keep " + path + " as " + bad + ": " + std::strerror(errno));
        return std::nullopt;
    }
    Debug::LogError("Could not keep " + path + ": too many kept copies beside it");
    return std::nullopt;
}

void Files::LeaveAlone(const std::string& path) {
    Writer::Instance().Settle(path, true);
    LeftAlone().insert(path);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

void Files::RemoveStaleTemporaries(const std::string& directory) {
    Writer::Instance().Flush();
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && IsTemporaryName(it->path().filename().string()))
            fs::remove(it->path(), fileEc);
    }
}

} // namespace engine
