#include "engine/platform/Files.h"

#include "engine/core/Debug.h"
#include "engine/platform/RenameJournal.h"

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

// A directory's entries (the renames, the journal) reach the disk; for power loss, as a kill loses nothing
// the kernel already holds.
bool SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a directory
    ::close(fd);
    return ok;
}

std::string DirectoryOf(const std::string& path) {
    std::string directory = fs::path(path).parent_path().string();
    return directory.empty() ? "." : directory;
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string WriteError(const std::string& path, int err) {
    return "Could not write " + path + ": " + std::strerror(err);
}

// Writes `data` to a fresh temporary file beside `path` and fsyncs it; its name goes to `outTemporary`.
// On failure nothing is left behind and the reason goes to `outError`; nothing is logged, so the writer
// thread can use it too.
bool WriteTemporary(const std::string& path, const void* data, std::size_t size, bool createParents,
                    std::string& outTemporary, std::string& outError) {
    std::string tmp = TemporaryName(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT && createParents) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        outError = WriteError(path, errno);
        return false;
    }
    auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        outError = WriteError(path, err);
        return false;
    };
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
    outTemporary = std::move(tmp);
    return true;
}

// A directory (or anything but a file) where the file should be can never be replaced: saying so before
// the renames keeps a group from stopping half way. A rename over a device or a FIFO would put a file in
// its place (as root, even in /dev) and report success.
bool Replaceable(const std::string& path, std::string& outError) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
    outError = "Could not write " + path + ": " +
               (S_ISDIR(st.st_mode)                           ? "a directory is where the file should be"
                : S_ISFIFO(st.st_mode)                        ? "not a regular file (a FIFO)"
                : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "not a regular file (a device)"
                                                              : "not a regular file");
    return false;
}

// The atomic replace of one file.
bool Replace(const std::string& path, const void* data, std::size_t size, bool createParents,
             std::string& outError) {
    if (!Replaceable(path, outError)) return false;
    std::string tmp;
    if (!WriteTemporary(path, data, size, createParents, tmp, outError)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        outError = WriteError(path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

using Contents = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

// Newer content replaces older, file by file; `from` is left empty. Nodes move, nothing is allocated.
void MergeNewer(Contents& into, Contents& from) {
    while (!from.empty()) {
        auto node = from.extract(from.begin());
        if (auto it = into.find(node.key()); it != into.end()) it->second = std::move(node.mapped());
        else into.insert(std::move(node));
    }
}

// What publishing a group came to, file by file.
struct Outcome {
    std::vector<std::string> written;
    std::vector<std::string> failed;  // not on disk; its content goes with the next group
    std::vector<std::string> refused; // can never be written this way; not tried again
    std::vector<std::string> errors;
};

// Publishes the files of one directory all or nothing: every temporary written and fsynced, then the
// journal naming the renames, then the renames, then the journal removed. A kill before the journal is
// whole leaves only temporaries (removed at the next start: all old); after it, the next start redoes the
// renames (all new).
void PublishTogether(const std::string& directory, std::vector<Contents::const_iterator>& files,
                     Outcome& outcome) {
    std::vector<RenameJournal::Rename> renames;
    std::vector<std::string> temporaries;
    std::vector<std::string> paths;
    std::erase_if(files, [&](Contents::const_iterator file) {
        std::string error;
        if (Replaceable(file->first, error)) return false;
        outcome.refused.push_back(file->first);
        outcome.errors.push_back(std::move(error));
        return true;
    });
    for (auto file : files) paths.push_back(file->first);
    auto abandon = [&](std::string error) {
        for (const auto& tmp : temporaries) ::unlink(tmp.c_str());
        if (paths.size() > 1) error += "; the files saved with it keep their old content until the next save";
        outcome.errors.push_back(std::move(error));
        outcome.failed.insert(outcome.failed.end(), paths.begin(), paths.end());
    };
    for (auto file : files) {
        std::string tmp, error;
        if (!WriteTemporary(file->first, file->second.data(), file->second.size(), true, tmp, error))
            return abandon(std::move(error));
        renames.push_back({NameOf(tmp), NameOf(file->first)});
        temporaries.push_back(std::move(tmp));
    }
    if (paths.empty()) return;
    if (paths.size() == 1) {
        // One file needs no journal: its rename alone is atomic.
        if (::rename(temporaries[0].c_str(), paths[0].c_str()) != 0) return abandon(WriteError(paths[0], errno));
        outcome.written.push_back(paths[0]);
        return;
    }
    // The journal is itself put in place by a rename, so it is there whole or not at all.
    std::string journal = directory + "/" + RenameJournal::kFileName;
    std::string text = RenameJournal::Encode(renames);
    std::string journalTemporary, error;
    if (!WriteTemporary(journal, text.data(), text.size(), false, journalTemporary, error))
        return abandon(std::move(error));
    if (::rename(journalTemporary.c_str(), journal.c_str()) != 0 || !SyncDirectory(directory)) {
        int err = errno;
        ::unlink(journalTemporary.c_str());
        ::unlink(journal.c_str());
        return abandon(WriteError(journal, err));
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (::rename(temporaries[i].c_str(), paths[i].c_str()) == 0) {
            outcome.written.push_back(paths[i]);
            continue;
        }
        // Cannot happen short of an I/O error once the files were checked. The temporary goes, so that
        // no later start brings this content back over a newer one; the next save writes the file again.
        outcome.errors.push_back(WriteError(paths[i], errno));
        ::unlink(temporaries[i].c_str());
        outcome.failed.push_back(paths[i]);
    }
    SyncDirectory(directory);
    ::unlink(journal.c_str());
}

// A group of files as one change: each directory's files all or nothing (the game's files all live in
// the data directory); files in several directories publish their directories one after another.
Outcome Publish(const Contents& group) {
    std::map<std::string, std::vector<Contents::const_iterator>> byDirectory;
    for (auto it = group.begin(); it != group.end(); ++it) byDirectory[DirectoryOf(it->first)].push_back(it);
    Outcome outcome;
    for (auto& [directory, files] : byDirectory) PublishTogether(directory, files, outcome);
    return outcome;
}

// The writer thread and what it owes. The main thread gathers the writes of one action in an open group
// of its own (no lock); `Commit` seals it into the group owed to the writer, where consecutive sealed
// groups merge (newest content per file wins: still a state after a whole action). The writer takes the
// whole owed group at once and publishes it outside the lock. One mutex guards everything shared.
class Writer {
public:
    static Writer& Instance() {
        static Writer writer;
        return writer;
    }

    ~Writer() {
        {
            std::unique_lock lock(_mutex);
            Seal();
            _stop = true;
        }
        _work.notify_all();
        if (_thread.joinable()) _thread.join();
        // The debug log may already be gone this late; the error still reaches the terminal.
        for (const auto& line : _errors)
            std::fprintf(stderr, "ERROR: %s\n", line.c_str());
    }

    void Post(const std::string& path, std::vector<std::uint8_t> bytes) {
        if (auto it = _open.find(path); it != _open.end()) it->second = std::move(bytes);
        else _open.emplace(path, std::move(bytes));
        DeliverErrors();
    }

    // Every frame comes here: with nothing posted it neither locks nor allocates.
    void Commit() {
        if (!_open.empty()) {
            {
                std::unique_lock lock(_mutex);
                Seal();
            }
            _work.notify_all();
        }
        DeliverErrors();
    }

    // Waits until the file's newest content is published. Returns whether it was.
    bool Settle(const std::string& path) {
        Commit();
        bool ok;
        {
            std::unique_lock lock(_mutex);
            WaitUntil(lock, [&] { return !Owes(path); });
            ok = !_failed.contains(path);
        }
        DeliverErrors();
        return ok;
    }

    // Waits until everything asked for is published or has failed.
    void Flush() {
        Commit();
        {
            std::unique_lock lock(_mutex);
            WaitUntil(lock, [&] { return _owed.empty() && !_writing; });
        }
        DeliverErrors();
    }

    // For a caller about to write, move or remove the file itself: everything asked before is published
    // first (so the change lands after every earlier one), and a failed write of the file is not tried
    // again over what the caller does.
    void HandOver(const std::string& path) {
        Flush();
        std::unique_lock lock(_mutex);
        _carried.erase(path);
        _failed.erase(path);
    }

    // The file is never written from now on: it leaves the groups it is in, unwritten.
    void Drop(const std::string& path) {
        Commit();
        std::unique_lock lock(_mutex);
        _owed.erase(path);
        WaitUntil(lock, [&] { return !(_writing && _writing->contains(path)); });
        _carried.erase(path);
    }

private:
    using Clock = std::chrono::steady_clock;
    // Changes that come in a burst (several frames' worth) make one write: a group's write starts this long
    // after it was first sealed, well under a frame, unless someone is waiting for it.
    static constexpr std::chrono::milliseconds kGather{4};

    // Under the lock: the open group joins the owed one.
    void Seal() {
        if (_open.empty()) return;
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        if (_owed.empty()) _owedSince = Clock::now();
        MergeNewer(_owed, _open);
    }

    bool Owes(const std::string& path) const {
        return _owed.contains(path) || (_writing && _writing->contains(path));
    }

    template <class Done> void WaitUntil(std::unique_lock<std::mutex>& lock, Done done) {
        if (done()) return;
        ++_waiting;
        _work.notify_all();
        _progress.wait(lock, done);
        --_waiting;
    }

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _work.wait(lock, [&] { return _stop || !_owed.empty(); });
            if (_owed.empty()) return; // stopping with nothing owed
            auto due = _owedSince + kGather;
            if (!_stop && _waiting == 0 && Clock::now() < due) {
                _work.wait_until(lock, due, [&] { return _stop || _waiting > 0; });
                continue; // a dropped file may have emptied the group meanwhile
            }
            Contents group;
            group.swap(_owed);
            // What failed last time goes again, under anything newer.
            group.merge(_carried);
            _carried.clear();
            _writing = &group;
            lock.unlock();
            Outcome outcome = Publish(group);
            lock.lock();
            for (const auto& path : outcome.written) _failed.erase(path);
            for (const auto& path : outcome.refused) _failed.insert(path);
            for (const auto& path : outcome.failed) {
                _failed.insert(path);
                _carried.insert(group.extract(path));
            }
            if (!outcome.errors.empty()) {
                for (auto& line : outcome.errors) _errors.push_back(std::move(line));
                _hasErrors.store(true, std::memory_order_release);
            }
            _writing = nullptr;
            _progress.notify_all();
        }
    }

    // Error lines are logged on the caller's thread (the main thread), never on the writer's.
    void DeliverErrors() {
        if (!_hasErrors.load(std::memory_order_acquire)) return;
        std::vector<std::string> lines;
        {
            std::unique_lock lock(_mutex);
            lines.swap(_errors);
            _hasErrors.store(false, std::memory_order_relaxed);
        }
        for (const auto& line : lines)
            Debug::LogError(line);
    }

    Contents _open; // main thread only: written since the last commit

    std::mutex _mutex;
    std::condition_variable _work;     // something to write, someone waiting, or stop
    std::condition_variable _progress; // a group was published
    Contents _owed;                    // sealed, not yet taken by the writer
    Clock::time_point _owedSince;
    const Contents* _writing = nullptr; // the group being published now
    Contents _carried;                  // files of a failed group, published with the next one
    std::set<std::string, std::less<>> _failed; // files whose newest write failed
    std::vector<std::string> _errors;
    std::atomic<bool> _hasErrors{false};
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
    Writer::Instance().Settle(path);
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

// A file name that stays inside its directory.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// `temporary` is NAME.tmp.<pid>.<n> for NAME = `target`.
bool IsTemporaryOf(const std::string& temporary, const std::string& target) {
    std::string prefix = target + ".tmp.";
    return temporary.starts_with(prefix) && IsTemporaryName(temporary) &&
           std::count(temporary.begin() + static_cast<std::ptrdiff_t>(prefix.size()), temporary.end(), '.') == 1;
}

// Finishes the group that a killed writer left in the directory: a whole journal's renames are redone for
// the temporaries still there (those already renamed are gone); a journal that is not whole is dropped,
// and its temporaries go with the other stale ones, so its files keep their old content. A journal must
// pair each file with a temporary of its own name in the same directory, so a damaged one moves nothing
// else.
void ReplayJournal(const std::string& directory) {
    constexpr std::size_t kMaxJournalBytes = 1u << 20;
    std::string journal = directory + "/" + RenameJournal::kFileName;
    Files::ReadFailure failure;
    auto text = Read<std::string>(journal, failure, kMaxJournalBytes);
    if (!text) {
        if (failure.problem != Files::ReadProblem::Missing)
            Debug::LogError("Could not read " + journal + " (" + failure.reason +
                            "); an interrupted save there is not finished");
        return;
    }
    std::string why;
    auto renames = RenameJournal::Decode(*text, why);
    auto allowed = [](const RenameJournal::Rename& r) {
        return IsPlainName(r.target) && r.target != RenameJournal::kFileName && IsTemporaryOf(r.temporary, r.target);
    };
    if (!renames) {
        // A kill while the journal was put in place: no rename had begun.
        Debug::Log("An interrupted save in " + directory + " was dropped (its journal is not whole: " + why +
                   "); its files keep their old content");
    } else if (!std::all_of(renames->begin(), renames->end(), allowed)) {
        Debug::LogError("Refused " + journal + ": it names files that no save of this game writes; nothing was moved");
    } else {
        int redone = 0;
        for (const auto& rename : *renames) {
            std::string temporary = directory + "/" + rename.temporary;
            std::error_code ec;
            if (!fs::is_regular_file(temporary, ec)) continue;
            if (::rename(temporary.c_str(), (directory + "/" + rename.target).c_str()) == 0) ++redone;
            else Debug::LogError(WriteError(directory + "/" + rename.target, errno));
        }
        SyncDirectory(directory);
        Debug::Log("An interrupted save in " + directory + " was finished (" + std::to_string(redone) + " of " +
                   std::to_string(renames->size()) + " files were still to be put in place)");
    }
    ::unlink(journal.c_str());
}

} // namespace

bool Files::Exists(const std::string& path) {
    Writer::Instance().Settle(path);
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

std::optional<std::string> Files::ReadText(const std::string& path, ReadFailure& failure, std::size_t maxBytes) {
    return Read<std::string>(path, failure, maxBytes);
}

bool Files::WriteAtomic(const std::string& path, const void* data, std::size_t size) {
    if (LeftAlone().contains(path)) return false;
    Writer::Instance().HandOver(path);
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

void Files::Commit() {
    Writer::Instance().Commit();
}

void Files::Flush() {
    Writer::Instance().Flush();
}

bool Files::Flush(const std::string& path) {
    bool ok = Writer::Instance().Settle(path);
    return ok && !LeftAlone().contains(path);
}

void Files::Delete(const std::string& path) {
    if (LeftAlone().contains(path)) return;
    Writer::Instance().HandOver(path);
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<std::string> Files::KeepAsBad(const std::string& path) {
    if (LeftAlone().contains(path)) return std::nullopt;
    Writer::Instance().HandOver(path);
    // Without a kept copy the file must not be written over: it is left alone for the run instead.
    auto notKept = [&](const std::string& why) {
        Debug::LogError("Could not keep " + path + why + "; it is left as it is and not written this run");
        LeaveAlone(path);
        return std::nullopt;
    };
    // renameat2 with RENAME_NOREPLACE never overwrites an earlier copy, even one that appears meanwhile.
    for (int n = 0; n < 10000; ++n) {
        std::string bad = path + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0) return bad;
        if (errno == EEXIST) continue;
        if (errno == ENOENT) {
            Debug::LogError("Could not keep " + path + ": " + std::strerror(errno));
            return std::nullopt; // nothing there to lose
        }
        if (errno == EINVAL) {
            // A file system without the flag: look first, then rename.
            std::error_code ec;
            if (fs::exists(bad, ec)) continue;
            fs::rename(path, bad, ec);
            if (!ec) return bad;
            return notKept(" as " + bad + ": " + ec.message());
        }
        return notKept(" as " + bad + ": " + std::strerror(errno));
    }
    return notKept(": too many kept copies beside it");
}

void Files::LeaveAlone(const std::string& path) {
    Writer::Instance().Drop(path);
    LeftAlone().insert(path);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

void Files::RecoverInterruptedWrites(const std::string& directory) {
    Writer::Instance().Flush();
    ReplayJournal(directory);
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && IsTemporaryName(it->path().filename().string()))
            fs::remove(it->path(), fileEc);
    }
}

} // namespace engine
