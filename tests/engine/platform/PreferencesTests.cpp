/*
 * Drives the preferences store through sets, simulated restarts and direct edits of its file, and
 * checks what comes back and what is left on disk. The store is one state for the whole process,
 * so the fixture loads it from a fresh directory before a test and resets it afterwards. A damaged
 * file is moved aside and the store starts empty, while a file that can be neither read nor kept
 * stays untouched and the values live in memory only. Writes may still be queued when a setter
 * returns, so tests that look at the disk directly flush first.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KeptCopyNames.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace engine {
namespace {

// The directory is a member, so it exists before SetUp loads from it and is removed only after
// TearDown has reset the store.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Load(dir.path()); }
    void TearDown() override {
        Preferences::Reset();
        Application::Reset();
    }

    // Reset forgets the values in memory, so whatever a getter returns after this was read from
    // the file.
    void Restart() {
        Preferences::Reset();
        Preferences::Load(dir.path());
    }
    std::string PrefsFile() const { return dir.File(Preferences::FileName); }

    testing_support::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    Preferences::SetInt("Coins", 120);
    Preferences::SetInt("Low", std::numeric_limits<int>::min());
    Preferences::SetInt("High", std::numeric_limits<int>::max());
    Preferences::SetFloat("Volume", 0.1f);
    // A float without a fraction must not come back as an int: GetFloat would then give its
    // default, 0.
    Preferences::SetFloat("Whole", 3.0f);
    Preferences::SetString("Name", "Ann \"the\" gardener\n\xE2\x9C\x93");
    Preferences::SetString("Empty", "");
    Preferences::SetInt("Replaced", 1);
    Preferences::SetString("Replaced", "now text");
    Preferences::SetInt("Gone", 5);
    Preferences::DeleteKey("Gone");

    // No Save: every change is already on disk.
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coins"), 120);
    EXPECT_EQ(Preferences::GetInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetInt("High"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("Whole"), 3.0f);
    EXPECT_EQ(Preferences::GetString("Name"), "Ann \"the\" gardener\n\xE2\x9C\x93");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    EXPECT_EQ(Preferences::GetString("Replaced"), "now text");
    // The new type replaces the old entry whole. A leftover int would give 1 here, and the default
    // of -1 tells that apart.
    EXPECT_EQ(Preferences::GetInt("Replaced", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("Gone"));

    Preferences::DeleteAll();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("Coins"));
}

TEST_F(PreferencesTest, GettingAnotherTypeOrAMissingKeyGivesTheDefault) {
    Preferences::SetInt("I", 7);
    Preferences::SetFloat("F", 2.5f);
    Preferences::SetString("S", "7");

    // No conversion between types: the stored 7 is not turned into 7.0, nor the text "7" below
    // into a number.
    EXPECT_EQ(Preferences::GetFloat("I", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("I", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("F", -1), -1);
    EXPECT_EQ(Preferences::GetString("F", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("S", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("S", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("Missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("Missing"), "");
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsBadAndPreferencesStartEmpty) {
    const std::string cases[] = {
        "not json",
        "",
        "[1, 2]",
        R"({"A": 5})",
        R"({"A": {"type": "int"}})",
        R"({"A": {"type": "int", "value": 1, "extra": 0}})",
        R"({"A": {"type": "int", "value": 1.5}})",
        R"({"A": {"type": "int", "value": "3"}})",
        R"({"A": {"type": "int", "value": 4294967296}})",
        R"({"A": {"type": "float", "value": 1e300}})",
        R"({"A": {"type": "string", "value": 3}})",
        R"({"A": {"type": "bool", "value": true}})",
        "{\"A\": {\"type\": \"string\", \"value\": \"\xFF\"}}",
        R"({"B": {"type": "int", "value": 2}, "A": {"type": "int", "value": 1.5}})",
        // Nested past any file we write: refused before a tree exists, which would copy by recursion.
        "{\"A\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    // One bad entry condemns the whole file. Some cases are valid JSON with a value out of range:
    // 4294967296 is 2^32, too large for an int, and 1e300 is past the largest float, about 3.4e38.
    // The byte FF can never occur in UTF-8.
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        // Drops the A = 1 that the previous case left in memory.
        Preferences::Reset();
        // Without this the second case would be kept as .bad.1, and the check of .bad would read
        // the first case's text.
        Files::Delete(PrefsFile() + ".bad");
        ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), text));

        LogCapture log;
        Preferences::Load(dir.path());
        EXPECT_TRUE(log.ContainsError(PrefsFile())) << "the error line names the file";
        EXPECT_FALSE(Preferences::HasKey("A"));
        // In the case that holds both keys B is well formed, yet it is not rescued from beside the
        // damaged A.
        EXPECT_FALSE(Preferences::HasKey("B"));
        EXPECT_EQ(Files::ReadText(PrefsFile() + ".bad"), text) << "kept byte for byte";
        EXPECT_FALSE(Files::Exists(PrefsFile()));
        EXPECT_FALSE(Preferences::ReadWhole()) << "a missing key says nothing about the player now";

        // The game goes on with a fresh file that reads back.
        Preferences::SetInt("A", 1);
        Restart();
        EXPECT_EQ(Preferences::GetInt("A"), 1);
        // Still the one line from the first load: the restart found a file it could read.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptEarlierCopiesStay) {
    // The damaged text goes straight into the file, behind the store's back, and the restart makes
    // the store meet it. The second copy gets a number because the first already has the plain
    // name.
    for (const char* text : {"first damaged", "second damaged"}) {
        ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), std::string(text)));
        LogCapture log;
        Restart();
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(Files::ReadText(PrefsFile() + ".bad"), "first damaged");
    EXPECT_EQ(Files::ReadText(PrefsFile() + ".bad.1"), "second damaged");
}

TEST_F(PreferencesTest, ADamagedFileThatCannotBeKeptIsNeverWrittenOver) {
    ASSERT_TRUE(Files::WriteAtomic(PrefsFile(), std::string("{\"Money\": damaged")));
    testing_support::TakeEveryKeptCopyName(PrefsFile());
    LogCapture log;
    Restart();
    ASSERT_EQ(log.Errors().size(), 2u) << "the file layer's line, then the preferences' own";
    EXPECT_TRUE(log.ContainsError("is damaged"));
    EXPECT_TRUE(log.ContainsError("left as it is and not written this run"));
    // The setter still works in memory; only Save tells the caller that the value will not last.
    Preferences::SetInt("Money", 4);
    EXPECT_EQ(Preferences::GetInt("Money"), 4);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Files::ReadText(PrefsFile()), "{\"Money\": damaged");
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
    // A directory in the file's place: there, but no file can be read from it (root, who runs the tests,
    // reads past permissions).
    std::filesystem::create_directories(PrefsFile() + "/inside");
    LogCapture log;
    Restart();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError(PrefsFile()));
    EXPECT_TRUE(log.ContainsError("left as it is"));
    EXPECT_FALSE(Preferences::ReadWhole());

    // The game runs on with its values in memory, and nothing is written.
    Preferences::SetInt("Coins", 4);
    EXPECT_EQ(Preferences::GetInt("Coins"), 4);
    EXPECT_FALSE(Preferences::Save());
    // DeleteAll is a change like any other, so it must not clear the path or queue a write either.
    // The flush gives a wrongly queued write the chance to show itself before the checks.
    Preferences::DeleteAll();
    Files::Flush();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(PrefsFile() + "/inside"));
    // Unlike a damaged file, one that cannot be read is not moved aside.
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".bad"));
}

TEST_F(PreferencesTest, OnlyAChangeWritesTheFile) {
    // Each write is an atomic replace, a new file: a hard link to the old one tells whether it was replaced.
    namespace fs = std::filesystem;
    std::string pin = dir.File("pin");
    // The old pin goes first because a hard link cannot be created over an existing name.
    auto pinTheFile = [&] {
        Files::Flush();
        fs::remove(pin);
        fs::create_hard_link(PrefsFile(), pin);
    };
    auto replaced = [&] {
        Files::Flush();
        // True when the two names lead to different files. The pin keeps the old file alive, so
        // its inode number cannot be reused by the new one and hide a replacement.
        return !fs::equivalent(PrefsFile(), pin);
    };
    EXPECT_TRUE(Preferences::Save());
    Files::Flush();
    EXPECT_FALSE(fs::exists(PrefsFile())) << "nothing to write yet";

    Preferences::SetInt("A", 1);
    pinTheFile();
    // Setting the value already held and deleting a missing key change nothing, so Save has
    // nothing to write and still reports success.
    Preferences::SetInt("A", 1);
    Preferences::DeleteKey("Missing");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_FALSE(replaced());

    Preferences::SetFloat("F", 0.5f);
    EXPECT_TRUE(replaced());
    pinTheFile();
    Preferences::DeleteAll();
    EXPECT_TRUE(replaced());
    // Linking needs an existing file, so this also shows that DeleteAll writes an empty store
    // instead of removing the file.
    pinTheFile();
    Preferences::DeleteAll();
    EXPECT_FALSE(replaced());
}

TEST_F(PreferencesTest, ARefusedWriteIsAnErrorLineAndSaveTriesAgain) {
    Preferences::SetString("S", "old");
    // The old value has to reach the disk before the limit below applies, or there would be no old
    // file to keep.
    Files::Flush();
    LogCapture log;
    {
        testing_support::FileSizeLimit fullDisk(8);
        Preferences::SetString("S", "a value longer than the disk allows");
        EXPECT_FALSE(Preferences::Save());
    }
    // The count is left open, as the setter's own write and the one Save asks for may each fail
    // with a line.
    EXPECT_GE(log.Errors().size(), 1u);
    EXPECT_TRUE(log.ContainsError("Could not write " + PrefsFile()));
    std::string onDisk = Files::ReadText(PrefsFile()).value_or("");
    EXPECT_NE(onDisk.find("\"old\""), std::string::npos) << "the old file stays whole";
    // No value changed since the failure, yet Save must write: a refused change still counts as
    // unsaved.
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetString("S"), "a value longer than the disk allows");
}

TEST_F(PreferencesTest, MissingFileIsNoError) {
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(Files::Exists(PrefsFile() + ".bad"));
    EXPECT_TRUE(Preferences::ReadWhole()) << "a first start: nothing was lost";
    Preferences::SetInt("A", 1);
    Restart();
    EXPECT_TRUE(Preferences::ReadWhole());
}

TEST_F(PreferencesTest, KeysWithAPrefixComeSorted) {
    for (const char* key : {"Opened/b", "Open", "Opened/a", "OpenedX", "Other"})
        Preferences::SetInt(key, 1);
    // The prefix is plain text, not a path level, so OpenedX matches too, while Open is too short.
    // The order is by byte: '/' (2F) comes before 'X' (58).
    EXPECT_EQ(Preferences::KeysWithPrefix("Opened"), (std::vector<std::string>{"Opened/a", "Opened/b", "OpenedX"}));
    EXPECT_TRUE(Preferences::KeysWithPrefix("Z").empty());
}

TEST_F(PreferencesTest, ValuesTheFileCannotHoldAreRefusedAndTheOldValueStays) {
    Preferences::SetFloat("F", 1.5f);
    Preferences::SetString("S", "old");
    LogCapture log;
    // JSON has no way to write NaN or infinity, so such a value would leave a file that cannot be
    // loaded.
    Preferences::SetFloat("F", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("F", std::numeric_limits<float>::infinity());
    // C3 opens a two-byte UTF-8 sequence that never ends. Keys are held to the same rule as
    // values, as the next line shows.
    Preferences::SetString("S", "bad \xC3");
    Preferences::SetInt("key \xFF", 1);
    EXPECT_EQ(log.Errors().size(), 4u);

    Restart();
    EXPECT_EQ(log.Errors().size(), 4u) << "the file still loads";
    EXPECT_EQ(Preferences::GetFloat("F"), 1.5f);
    EXPECT_EQ(Preferences::GetString("S"), "old");
}

TEST_F(PreferencesTest, WithoutLoadTheApplicationDataDirectoryIsUsed) {
    Application::SetPersistentDataPath(dir.path());
    // Forgets the directory SetUp loaded, so the setter has to find one through Application by
    // itself.
    Preferences::Reset();
    Preferences::SetInt("Coins", 3);
    // No flush is needed before this: the file layer's Exists takes queued writes into account.
    EXPECT_TRUE(Files::Exists(PrefsFile()));
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coins"), 3);
}

TEST_F(PreferencesTest, ADataDirectoryThatDoesNotExistYetIsCreated) {
    // Neither a nor b exists yet, so both levels have to be created for the value to be read back.
    std::string nested = dir.File("a/b");
    Preferences::Load(nested);
    Preferences::SetString("S", "x");
    Preferences::Reset();
    Preferences::Load(nested);
    EXPECT_EQ(Preferences::GetString("S"), "x");
}

} // namespace
} // namespace engine
