#include "engine/platform/JsonInput.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Repeats open, then close, depth times each; with an empty middle, the text is valid JSON only
// for pairs such as "[" and "]".
std::string Nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonInputTest, RefusesDeepOrLargeTextBeforeAnyTreeIsBuilt) {
    struct Case {
        std::string text;
        const char* why; // empty: parses
    };
    const JsonLimits limits;
    // Depth equal to maxDepth still parses; the 257th bracket, at byte 256 counted from 0, is
    // refused. In the last entry the escaped backslash leaves the next quote to end the string, so
    // the 300 brackets after it do count.
    const Case cases[] = {
        {Nested(100000, "[", "]"), "nested deeper than 256 levels (at byte 256)"},
        {Nested(100000, "{\"a\":", "}"), "nested deeper than 256 levels"},
        // Unclosed is as deep as closed: the scan does not wait for the end.
        {std::string(100000, '['), "nested deeper than 256 levels"},
        {Nested(limits.maxDepth, "[", "]"), ""},
        // Brackets in strings (with escaped quotes beside them) are text, not nesting.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", ""},
        {"[\"\\\\\"" + Nested(300, "[", "]") + "]", "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string why;
        auto value = ParseJsonInput(c.text, why);
        if (*c.why == '\0') {
            EXPECT_TRUE(value) << why;
        } else {
            EXPECT_FALSE(value);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }

    std::string why;
    // The text is 9 bytes long: refused at 8, accepted at 9.
    EXPECT_FALSE(ParseJsonInput("[1, 2, 3]", why, JsonLimits{.maxBytes = 8}));
    EXPECT_EQ(why, "larger than 8 bytes (9)");
    EXPECT_TRUE(ParseJsonInput("[1, 2, 3]", why, JsonLimits{.maxBytes = 9}));
}

TEST(JsonInputTest, ASyntaxErrorIsAReasonNotAnException) {
    std::string why;
    EXPECT_FALSE(ParseJsonInput("{\"a\": 1,", why));
    // rfind from position 0 tests for a prefix. The text has 8 characters, so the parser misses
    // the rest at column 9.
    EXPECT_EQ(why.rfind("parse error at line 1, column 9", 0), 0u) << why;
    EXPECT_FALSE(ParseJsonInput("", why));
    EXPECT_FALSE(ParseJsonInput("[1] [2]", why));

    // The same limits for a tree of another number type.
    using FloatJson =
        nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    EXPECT_FALSE(ParseJsonInput<FloatJson>(Nested(1000, "[", "]"), why));
    auto value = ParseJsonInput<FloatJson>("{\"x\": 0.1}", why);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["x"].get<float>(), 0.1f);
}

// A file says whether it is missing, out of reach or damaged; one over the limit is refused on its size
// before it is read (a sparse 4 GiB file would otherwise take 4 GiB of memory).
TEST(JsonInputTest, AFileIsRefusedOnItsSizeBeforeItIsRead) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.File("folder"));
    std::ofstream(dir.File("good.json")) << R"({"a": [1, 2]})";
    std::ofstream(dir.File("broken.json")) << R"({"a": )";
    std::ofstream(dir.File("huge.json")) << "{}";
    std::filesystem::resize_file(dir.File("huge.json"), std::uintmax_t{4} << 30);
    struct Case {
        const char* name;
        JsonFileProblem problem;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.json", JsonFileProblem::Missing, "No such file"},
        {"folder", JsonFileProblem::Unreadable, "a directory is where the file should be"},
        {"broken.json", JsonFileProblem::Damaged, "parse error"},
        {"huge.json", JsonFileProblem::Damaged, "larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonFileFailure failure;
        EXPECT_FALSE(ReadJsonFile(dir.File(c.name), failure));
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_NE(failure.reason.find(c.reason), std::string::npos) << failure.reason;
    }
    JsonFileFailure failure;
    auto good = ReadJsonFile(dir.File("good.json"), failure);
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["a"][1], 2);
    EXPECT_FALSE(ReadJsonFile(dir.File("good.json"), failure, JsonLimits{.maxBytes = 4}));
    EXPECT_EQ(failure.problem, JsonFileProblem::Damaged);
}

} // namespace
} // namespace engine
