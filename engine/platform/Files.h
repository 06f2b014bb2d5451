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
// the replace to a writer thread so that no frame waits for the disk.
//
// One action of the game often changes several files (a purchase: the money in the preferences, the seed in
// the inventory), so background writes are published in groups: every write asked between two `Commit`s
// (the engine commits at the end of each frame) is one group, and the writer publishes a group all or
// nothing, even across a kill: after writing every temporary it puts a redo journal of the renames beside
// them (RenameJournal), which `RecoverInterruptedWrites` finishes at the next start. Groups waiting for the
// writer merge, the newest content of each file winning, so a burst of changes is one write. A group that
// cannot be written keeps every old file and goes again with the next group.
//
// The main thread always sees the newest content: a read or existence test of a file commits and waits for
// the file's group. A direct change of a file (`WriteAtomic`, `Delete`, `KeepAsBad`) is an action of its
// own: it commits and waits until everything asked before it is published, then changes the file at once.
// `Flush` commits and waits for every write; the engine flushes at pause and quit, and the program's end
// flushes too. Errors of background writes become error lines when the main thread next comes through here
// (any call below, `Commit` included).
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
    static std::optional<std::string> ReadText(const std::string& path, ReadFailure& failure,
                                               std::size_t maxBytes = kNoSizeLimit);

    // Returns false (and logs an error line) when the file could not be written. Only a regular file or a
    // new name is replaced: a directory, a device or a FIFO at the path is refused (a link is replaced
    // itself, never followed).
    static bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The same replace on the writer thread, which also creates missing parent directories; published with
    // the other writes of its group.
    static void WriteAtomicLater(const std::string& path, std::vector<std::uint8_t> bytes);
    static void WriteAtomicLater(const std::string& path, const std::string& text);
    // Seals the writes asked since the last commit into one group. With nothing asked it costs nothing.
    static void Commit();
    // Commits, then waits until every requested write is done.
    static void Flush();
    // Commits, then waits for this file's group; false when its newest content could not be written (the
    // error line is logged) or the file is left alone.
    static bool Flush(const std::string& path);

    // A missing file is no error. Everything asked before is published first, so that a group written
    // after the delete cannot bring the file back, nor one written before land after it.
    static void Delete(const std::string& path);
    // Keeps a damaged file beside itself under the first free name of NAME.bad, NAME.bad.1, NAME.bad.2, ...,
    // so earlier kept copies stay. Returns the name it was kept under. A file that cannot be kept (every
    // name taken, the rename refused) is logged and left alone (see LeaveAlone): it is never written over
    // without its copy.
    static std::optional<std::string> KeepAsBad(const std::string& path);
    // For a file that is there but could not be read: from now on this process never writes, deletes or
    // renames it, so what the player had is not written over. A write of it still owed is dropped from its
    // group.
    static void LeaveAlone(const std::string& path);
    static bool CreateDirectories(const std::string& path);
    // Finishes what a writer killed mid-write left in a directory: a group whose journal is whole is put in
    // place, one whose journal is not is dropped, and stale temporary files are removed. Only for a
    // directory this process holds (see Application::LockPersistentDataPath), before it writes there:
    // another writer's files would go too.
    static void RecoverInterruptedWrites(const std::string& directory);
};

} // namespace engine
