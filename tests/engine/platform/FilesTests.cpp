#include "engine/platform/Files.h"

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/RenameJournal.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KeptCopyNames.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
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
    Files::ReadFailure failure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Files::ReadBytes(Path(c.name), failure, c.limit));
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_NE(failure.reason.find(c.reason), std::string::npos) << failure.reason;
        Files::ReadFailure textFailure;
        EXPECT_FALSE(Files::ReadText(Path(c.name), textFailure, c.limit));
        EXPECT_EQ(textFailure.problem, c.problem);
    }
    // Refused on its size alone: a sparse 4 GiB file is never read.
    ASSERT_EQ(::truncate(Path("big").c_str(), off_t{4} << 30), 0);
    EXPECT_FALSE(Files::ReadText(Path("big"), failure, 100));
    EXPECT_EQ(failure.problem, Files::ReadProblem::TooLarge);
    ASSERT_EQ(::truncate(Path("big").c_str(), 100), 0);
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

// With every kept name taken there is no copy, so the damaged file is left alone for the run: what the
// player had is never written over without its copy.
TEST_F(FilesTest, AFileThatCannotBeKeptIsLeftAlone) {
    ASSERT_TRUE(Files::WriteAtomic(Path("f.b"), std::string("damaged")));
    testing_support::TakeEveryKeptCopyName(Path("f.b"));
    LogCapture log;
    EXPECT_FALSE(Files::KeepAsBad(Path("f.b")));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Could not keep " + Path("f.b") + ": too many kept copies beside it; it is "
                                  "left as it is and not written this run"));
    EXPECT_FALSE(Files::WriteAtomic(Path("f.b"), std::string("new")));
    Files::WriteAtomicLater(Path("f.b"), std::string("newer"));
    Files::Delete(Path("f.b"));
    Files::Flush();
    EXPECT_EQ(Files::ReadText(Path("f.b")), "damaged");
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Only a regular file or a new name is replaced: a rename would put a file in place of whatever stands
// at the path and report success. The writer thread follows the same rule.
TEST_F(FilesTest, AnAtomicWriteRefusesATargetThatIsNotARegularFile) {
    fs::create_directories(Path("folder/inside"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    // The null device's own numbers: a device node of this directory's, so no fault can touch /dev.
    bool haveDevice = ::mknod(Path("device").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "a directory is where the file should be"},
        {"pipe", "not a regular file (a FIFO)"},
        {"device", "not a regular file (a device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!haveDevice && std::string(c.name) == "device") continue; // mknod needs privileges
        for (bool later : {false, true}) {
            LogCapture log;
            if (later) {
                Files::WriteAtomicLater(Path(c.name), std::string("x"));
                EXPECT_FALSE(Files::Flush(Path(c.name)));
            } else {
                EXPECT_FALSE(Files::WriteAtomic(Path(c.name), std::string("x")));
            }
            EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not write " + Path(c.name) + ": " + c.reason});
        }
    }
    EXPECT_TRUE(fs::is_directory(Path("folder/inside")));
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
    EXPECT_TRUE(!haveDevice || fs::is_character_file(Path("device")));
    fs::remove(Path("device"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"})) << "no temporary file stays";
    // A new name and a regular file are written as ever.
    EXPECT_TRUE(Files::WriteAtomic(Path("new"), std::string("a")));
    EXPECT_TRUE(Files::WriteAtomic(Path("new"), std::string("b")));
    EXPECT_EQ(Files::ReadText(Path("new")), "b");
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

// All or nothing: when one file of a group cannot be written, the others keep their old content too, and
// the whole group goes again with the next one, so the files never disagree.
TEST_F(FilesTest, AGroupThatCannotBeWrittenKeepsEveryOldFileAndGoesAgainWithTheNext) {
    ASSERT_TRUE(Files::WriteAtomic(Path("money"), std::string("old")));
    ASSERT_TRUE(Files::WriteAtomic(Path("bag"), std::string("old")));
    LogCapture log;
    {
        testing_support::FileSizeLimit fullDisk(8);
        Files::WriteAtomicLater(Path("money"), std::string("new"));
        Files::WriteAtomicLater(Path("bag"), std::string("a bag too big for the disk"));
        Files::Flush();
        EXPECT_FALSE(Files::Flush(Path("money")));
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Could not write " + Path("bag")));
    EXPECT_EQ(Files::ReadText(Path("money")), "old");
    EXPECT_EQ(Files::ReadText(Path("bag")), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"bag", "money"})) << "no temporary file or journal left";

    Files::WriteAtomicLater(Path("other"), std::string("x"));
    EXPECT_TRUE(Files::Flush(Path("other")));
    EXPECT_TRUE(Files::Flush(Path("money")));
    EXPECT_EQ(Files::ReadText(Path("money")), "new");
    EXPECT_EQ(Files::ReadText(Path("bag")), "a bag too big for the disk");
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A directory where a file should be can never be replaced: that file is refused, alone and once per
// save, and the rest of its group is still saved.
TEST_F(FilesTest, ADirectoryInAFilesPlaceStopsOnlyThatFile) {
    fs::create_directories(Path("blocked"));
    LogCapture log;
    Files::WriteAtomicLater(Path("money"), std::string("1"));
    Files::WriteAtomicLater(Path("blocked"), std::string("x"));
    EXPECT_FALSE(Files::Flush(Path("blocked")));
    EXPECT_EQ(Files::ReadText(Path("money")), "1");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not write " + Path("blocked") +
                                                     ": a directory is where the file should be"});
    Files::WriteAtomicLater(Path("money"), std::string("2"));
    EXPECT_TRUE(Files::Flush(Path("money")));
    EXPECT_EQ(log.Errors().size(), 1u) << "a refused file is not tried again with the next group";
}

// The states a writer killed while publishing a group leaves behind, and what the next start makes of them.
TEST_F(FilesTest, AnInterruptedGroupIsFinishedWhenItsJournalIsWholeAndDroppedWhenNot) {
    const std::vector<RenameJournal::Rename> renames = {{"money.tmp.77.1", "money"}, {"bag.tmp.77.2", "bag"}};
    const std::string whole = RenameJournal::Encode(renames);
    struct Case {
        const char* name;
        std::string journal;
        bool moneyRenamedAlready;
        const char* expected; // the content both files must hold afterwards
        bool refused = false; // with an error line
    } cases[] = {
        {"killed before the first rename", whole, false, "new"},
        {"killed between the renames", whole, true, "new"},
        {"killed while the journal was written", whole.substr(0, whole.size() / 2), false, "old"},
        {"no journal yet", "", false, "old"},
        {"a journal that moves other files",
         RenameJournal::Encode({{"money.tmp.77.1", "../money"}, {"bag.tmp.77.2", "bag"}}), false, "old", true},
        {"a journal that moves another file's temporary",
         RenameJournal::Encode({{"money.tmp.77.1", "bag"}, {"bag.tmp.77.2", "money"}}), false, "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"money", "bag"}) ASSERT_TRUE(Files::WriteAtomic(Path(name), std::string("old")));
        ASSERT_TRUE(Files::WriteAtomic(Path("money.tmp.77.1"), std::string("new")));
        ASSERT_TRUE(Files::WriteAtomic(Path("bag.tmp.77.2"), std::string("new")));
        if (c.moneyRenamedAlready) fs::rename(Path("money.tmp.77.1"), Path("money"));
        if (!c.journal.empty()) {
            ASSERT_TRUE(Files::WriteAtomic(Path(RenameJournal::kFileName), c.journal));
        }
        LogCapture log;
        Files::RecoverInterruptedWrites(dir.path());
        EXPECT_EQ(log.Errors().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(Files::ReadText(Path("money")), c.expected);
        EXPECT_EQ(Files::ReadText(Path("bag")), c.expected);
        EXPECT_EQ(Names(), (std::vector<std::string>{"bag", "money"})) << "journal and temporaries gone";
    }
}

// Without a flush, the frame's end hands the frame's writes to the writer.
TEST_F(FilesTest, EveryFrameCommitsWhatItSaved) {
    Engine engine;
    Files::WriteAtomicLater(Path("money"), std::string("5"));
    engine.Step(0.01f);
    // Looked for behind the file layer's back, which would commit; ctest's timeout ends a wait in vain.
    while (!fs::exists(Path("money"))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Files::Flush();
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

TEST_F(FilesTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    for (const char* name :
         {"prefs.json.tmp.123.0", "0Items.b.tmp.9.17", "prefs.json", "notes.tmp", "a.tmp.1", "x.tmp.1.2.bad"})
        ASSERT_TRUE(Files::WriteAtomic(Path(name), std::string("x")));
    Files::RecoverInterruptedWrites(dir.path());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.tmp.1", "notes.tmp", "prefs.json", "x.tmp.1.2.bad"}));
}

} // namespace
} // namespace engine
