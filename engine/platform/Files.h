#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plain file access, from the main thread only.
//
// Writes are atomic replaces: a temporary file of a name no other writer uses (NAME.tmp.<pid>.<n>), fsync,
// rename over the old one, so a crash or a refused write leaves the old file whole. `WriteAtomicLater` hands
// the replace to a writer thread so that no frame waits for the disk: the newest content asked for a file
// wins, and every read, delete or keep-as-bad of that file first waits for its write, so the main thread
// always sees the newest content. `Flush` waits for every write; the engine flushes at pause and quit, and
// the program's end flushes too. Errors of background writes become error lines when the main thread next
// comes through here (any call below).
//
// Reads never throw: a missing file, a directory in the file's place or a file that cannot be opened come
// back as a `ReadFailure` with the reason.
class Files {
public:
    enum class ReadProblem {
        Missing,    // nothing at the path
        Unreadable, // something is there but cannot be read (no permission, a directory, an I/O error)
        TooLarge,   // larger than the caller's limit; nothing was read
    };
    struct ReadFailure {
        ReadProblem problem = ReadProblem::Missing;
        std::string reason;
    };
    static constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

    // A regular file is at the path.
    static bool Exists(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
    // `failure` (out) says why when nothing comes back.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, ReadFailure& failure,
                                                              std::size_t maxBytes = kNoSizeLimit);
    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path, ReadFailure& failure);

    // Returns false (and logs an error line) when the file could not be written.
    static bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The same replace on the writer thread, which also creates missing parent directories.
    static void WriteAtomicLater(const std::string& path, std::vector<std::uint8_t> bytes);
    static void WriteAtomicLater(const std::string& path, const std::string& text);
    // Waits until every requested write is done.
    static void Flush();
    // Waits for this file's write; false when its newest content could not be written (the error line is
    // logged) or the file is left alone.
    static bool Flush(const std::string& path);

    // A missing file is no error.
    static void Delete(const std::string& path);
    // Keeps a damaged file beside itself under the first free name of NAME.bad, NAME.bad.1, NAME.bad.2, ...,
    // so earlier kept copies stay. Returns the name it was kept under.
    static std::optional<std::string> KeepAsBad(const std::string& path);
    // For a file that is there but could not be read: from now on this process never writes, deletes or
    // renames it, so what the player had is not written over.
    static void LeaveAlone(const std::string& path);
    static bool CreateDirectories(const std::string& path);
    // Removes temporary files that writers killed mid-write left in a directory. Only for a directory this
    // process holds (see Application::LockPersistentDataPath): another writer's files would go too.
    static void RemoveStaleTemporaries(const std::string& directory);
};

} // namespace engine
