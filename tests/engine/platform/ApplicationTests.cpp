/*
 * Checks that a data directory is locked by one holder at a time and that a refused lock comes
 * back as text, not as a crash. A test sets the path, asks for the lock, then reads the result:
 * nullopt means held, a string is the reason for the refusal. The path and the lock are state of
 * the whole process, so the tests call Reset before giving the directory up.
 */
#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// Stands for another running game: a lock taken on its own open of the lock file.
bool OtherGameCanLock(const std::string& dir) {
    // An flock belongs to the open file description, so this second open conflicts with the game's
    // lock even inside one process.
    int fd = ::open((dir + "/" + Application::LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Closing drops the lock just taken, so a probe that succeeds leaves the directory free.
    if (fd >= 0) ::close(fd);
    return locked;
}

TEST(ApplicationTest, ADataDirectoryHeldByAnotherGameIsRefusedByName) {
    testing_support::TempDir dir;
    Application::SetPersistentDataPath(dir.path());
    ASSERT_EQ(Application::LockPersistentDataPath(), std::nullopt);
    EXPECT_EQ(Application::LockPersistentDataPath(), std::nullopt) << "taking it again is no error";
    EXPECT_FALSE(OtherGameCanLock(dir.path()));
    Application::Reset();
    EXPECT_TRUE(OtherGameCanLock(dir.path())) << "released with the process (here: the reset)";

    // Opened without O_CREAT: the lock file must have outlived the reset, which gives up the lock
    // but not the file.
    int other = ::open((dir.path() + "/" + Application::LockFileName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    Application::SetPersistentDataPath(dir.path());
    auto refused = Application::LockPersistentDataPath();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(dir.path()), std::string::npos) << *refused;
    EXPECT_NE(refused->find("in use"), std::string::npos) << *refused;
    ::close(other);
    // The path is still set, so once the other descriptor is closed the same call succeeds.
    EXPECT_EQ(Application::LockPersistentDataPath(), std::nullopt);
    Application::Reset();
}

// A lock that cannot be taken in a writable data directory would let two games write the same saves: the
// game stops with the reason instead of running unlocked.
TEST(ApplicationTest, ALockPathTakenByADirectoryOrADeviceStopsTheGame) {
    testing_support::TempDir dir;
    const std::string lock = dir.File(Application::LockFileName);
    const struct {
        const char* what;
        void (*make)(const std::string&);
        const char* reason;
    } cases[] = {
        {"directory", [](const std::string& at) { std::filesystem::create_directories(at + "/inside"); },
         "/.lock is a directory"},
        {"device", [](const std::string& at) { std::filesystem::create_symlink("/dev/null", at); },
         "/.lock is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(lock);
        Application::SetPersistentDataPath(dir.path());
        LogCapture log;
        auto refused = Application::LockPersistentDataPath();
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, "the data directory " + dir.path() + " cannot be locked (" + dir.path() + c.reason +
                                "); remove what is there or pick another --data-dir");
        EXPECT_TRUE(log.Errors().empty());
        // For the device case this removes the symlink itself; /dev/null is not followed.
        std::filesystem::remove_all(lock);
        EXPECT_EQ(Application::LockPersistentDataPath(), std::nullopt) << "a plain lock file again";
        Application::Reset();
        // The successful lock left a regular file here, and the next case could not create its
        // symlink over it.
        std::filesystem::remove(lock);
    }
}

} // namespace
} // namespace engine
