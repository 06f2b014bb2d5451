/*
 * Checks that a data directory serves one running game at a time, by way of a lock file in it. The
 * rival game is played by a second descriptor in the same process. LockPersistentDataPath returns
 * nullopt on success and otherwise a message, which must name the directory.
 */
#include "engine/platform/Application.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// Stands for another running game: a lock taken on its own open of the lock file.
bool OtherGameCanLock(const std::string& dir) {
    // A flock belongs to the open file, not to the process, so a second open conflicts even here.
    // LOCK_NB makes it fail at once instead of waiting.
    int fd = ::open((dir + "/" + Application::LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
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

    int other = ::open((dir.path() + "/" + Application::LockFileName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    Application::SetPersistentDataPath(dir.path());
    auto refused = Application::LockPersistentDataPath();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(dir.path()), std::string::npos) << *refused;
    EXPECT_NE(refused->find("in use"), std::string::npos) << *refused;
    ::close(other);
    // Closing the only descriptor of the rival's open freed its lock, so a refusal is not final.
    EXPECT_EQ(Application::LockPersistentDataPath(), std::nullopt);
    Application::Reset();
}

} // namespace
} // namespace engine
