/*
 * Exercises file reading, atomic replacement, background writes and the handling of damaged,
 * foreign and leftover files, in a temporary directory per test. WriteAtomic reports its result at
 * once, while WriteAtomicLater only queues, and its result comes from Flush. Reads, deletes and
 * direct writes of a path must respect what is queued for it. Several tests end by listing the
 * directory, so a forgotten temporary file fails them too.
 */
#include "engine/platform/Files.h"

#include "engine/core/Debug.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.File(name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename());
        // directory_iterator gives no fixed order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }
    testing_support::TempDir dir;
};

TEST_F(FilesTest, AReadThatFailsSaysWhyAndNeverThrows) {
    fs::create_directories(Path("folder/inside"));
    ASSERT_TRUE(Files::WriteAtomic(Path("big"), std::string(100, 'x')));
    // Opening a pipe for reading normally blocks until a writer comes, so this entry would hang
    // the test if the read did not refuse it by its file type.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::size_t limit;
        Files::ReadProblem problem;
        const char* reason;
    } cases[] = {
        {"missing", Files::kNoSizeLimit, Files::ReadProblem::Missing, "No such file"},
        {"missing/below", Files::kNoSizeLimit, Files::ReadProblem::Missing, "No such file"},
        {"folder", Files::kNoSizeLimit, Files::ReadProblem::Unreadable, "directory"},
        {"pipe", Files::kNoSizeLimit, Files::ReadProblem::Unreadable, "not a regular file"},
        {"big", 99, Files::ReadProblem::TooLarge, "larger than 99 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::ReadFailure failure;
        EXPECT_FALSE(Files::ReadBytes(Path(c.name), failure, c.limit));
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_NE(failure.reason.find(c.reason), std::string::npos) << failure.reason;
        // ReadText is called without a limit here, so it must fail for the same entries except
        // "big", which is refused only by its limit of 99.
        EXPECT_FALSE(Files::ReadText(Path(c.name)) && c.limit == Files::kNoSizeLimit);
    }
    Files::ReadFailure failure;
    // The limit is inclusive: 100 bytes pass at 100 and were refused at 99.
    EXPECT_EQ(Files::ReadBytes(Path("big"), failure, 100)->size(), 100u);
}

// KeepAsBad moves the file away, so each round writes f.b afresh. The first copy takes ".bad" and
// later ones the next number, which leaves "one" in f.b.bad and "three" in f.b.bad.2.
TEST_F(FilesTest, KeptCopiesOfDamagedFilesAreNumberedAndNeverReplaced) {
    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(Files::WriteAtomic(Path("f.b"), std::string(text)));
        EXPECT_TRUE(Files::KeepAsBad(Path("f.b")));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"f.b.bad", "f.b.bad.1", "f.b.bad.2"}));
    EXPECT_EQ(Files::ReadText(Path("f.b.bad")), "one");
    EXPECT_EQ(Files::ReadText(Path("f.b.bad.2")), "three");
    LogCapture log;
    EXPECT_FALSE(Files::KeepAsBad(Path("f.b"))) << "nothing to keep";
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Two writers of one file (two programs on one data directory, a game and the save tool) each use a
// temporary file of their own: every write succeeds and the file always reads whole.
TEST_F(FilesTest, TwoProcessesWritingOneFileNeverShareATemporaryFile) {
    // Different letters and lengths, so a mixed or cut text equals neither a nor b.
    const std::string a(20000, 'a'), b(30000, 'b');
    constexpr int kWrites = 300;
    // The writer thread must be idle: the child gets a copy of its lock but not the thread.
    Files::Flush();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, which skips destructors and exit handlers. A normal return would
    // carry on with the test run in a second process and remove the directory the parent still
    // uses.
    if (child == 0) {
        // The write stands before "&& ok" in the loop, so it still runs after an earlier one has
        // failed.
        bool ok = true;
        for (int i = 0; i < kWrites; ++i)
            ok = Files::WriteAtomic(Path("shared"), b) && ok;
        ::_exit(ok ? 0 : 1);
    }
    int failures = 0, torn = 0;
    for (int i = 0; i < kWrites; ++i) {
        if (!Files::WriteAtomic(Path("shared"), a)) ++failures;
        // The parent has written the file by now, so a failed read counts as torn as well.
        auto text = Files::ReadText(Path("shared"));
        if (!text || (*text != a && *text != b)) ++torn;
    }
    // The child must have ended before the names are listed, or one of its temporary files could
    // still be there.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer's writes all succeeded";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"shared"}) << "no temporary file left";
}

TEST_F(FilesTest, BackgroundWritesAreSeenAtOnceAndTheNewestWins) {
    for (int i = 0; i < 50; ++i)
        Files::WriteAtomicLater(Path("a/b/prefs"), "value " + std::to_string(i));
    EXPECT_EQ(Files::ReadText(Path("a/b/prefs")), "value 49") << "a read waits for the file's write";
    // The delete comes after a queued write, which must not bring the file back. That is checked
    // only after the Flush below, when nothing is pending any more.
    Files::WriteAtomicLater(Path("gone"), std::string("soon deleted"));
    Files::Delete(Path("gone"));
    Files::WriteAtomicLater(Path("kept"), std::string("x"));
    EXPECT_TRUE(Files::Exists(Path("kept")));
    Files::WriteAtomicLater(Path("replaced"), std::string("later"));
    // A direct write also outranks an older queued one: "later" must not land on top of "now"
    // during the Flush.
    ASSERT_TRUE(Files::WriteAtomic(Path("replaced"), std::string("now")));
    Files::Flush();
    EXPECT_FALSE(Files::Exists(Path("gone")));
    EXPECT_EQ(Files::ReadText(Path("replaced")), "now") << "the write asked last wins";
}

TEST_F(FilesTest, ARefusedBackgroundWriteIsAnErrorLineOnTheMainThreadAndKeepsTheOldFile) {
    ASSERT_TRUE(Files::WriteAtomic(Path("f"), std::string("old")));
    LogCapture log;
    {
        // The 17 bytes of new text exceed the limit of 4. Flush has to stay inside this scope,
        // because the queued write may not run until then and would succeed once the limit is
        // lifted.
        testing_support::FileSizeLimit fullDisk(4);
        Files::WriteAtomicLater(Path("f"), std::string("a longer new text"));
        EXPECT_FALSE(Files::Flush(Path("f")));
    }
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Could not write " + Path("f")));
    EXPECT_EQ(Files::ReadText(Path("f")), "old");
    // The failed write has also cleared away its temporary file.
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
    // One failure does not stick to the path: the next write goes through and Flush reports
    // success again.
    Files::WriteAtomicLater(Path("f"), std::string("new"));
    EXPECT_TRUE(Files::Flush(Path("f")));
}

// LeaveAlone turns down writes, deletes and moves of the path, while reading still works. The
// refusals show in the return values only and log nothing, not even for the queued write.
TEST_F(FilesTest, AFileLeftAloneIsNeverWrittenDeletedOrMoved) {
    ASSERT_TRUE(Files::WriteAtomic(Path("theirs"), std::string("precious")));
    Files::LeaveAlone(Path("theirs"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(Path("theirs"), std::string("x")));
    Files::WriteAtomicLater(Path("theirs"), std::string("y"));
    EXPECT_FALSE(Files::Flush(Path("theirs")));
    Files::Delete(Path("theirs"));
    EXPECT_FALSE(Files::KeepAsBad(Path("theirs")));
    EXPECT_EQ(Files::ReadText(Path("theirs")), "precious");
    EXPECT_TRUE(log.Lines().empty());
}

// Only names ending in ".tmp.<number>.<number>" go. "notes.tmp" has no numbers, "a.tmp.1" only
// one, and "x.tmp.1.2.bad" goes on after them, so these stay along with the plain prefs.json.
TEST_F(FilesTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    for (const char* name :
         {"prefs.json.tmp.123.0", "0Items.b.tmp.9.17", "prefs.json", "notes.tmp", "a.tmp.1", "x.tmp.1.2.bad"})
        ASSERT_TRUE(Files::WriteAtomic(Path(name), std::string("x")));
    Files::RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.tmp.1", "notes.tmp", "prefs.json", "x.tmp.1.2.bad"}));
}

} // namespace
} // namespace engine
