#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Keys made from the data directory's text (a garden's opened key) must not change with its spelling.
TEST(DataDirectoryPathTest, EverySpellingOfOneDirectoryGivesOneAbsoluteText) {
    const std::string here = std::filesystem::current_path().string();
    const std::string spellings[] = {"c4", "./c4", "c4/", "c4//", "x/../c4", here + "/c4", here + "/./c4/"};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        Application::SetPersistentDataPath(spelling);
        EXPECT_EQ(Application::PersistentDataPath(), here + "/c4");
    }
    Application::SetPersistentDataPath("/");
    EXPECT_EQ(Application::PersistentDataPath(), "/");
    Application::SetIdentifier("com.example.test");
    Application::SetPersistentDataPath("");
    EXPECT_TRUE(std::filesystem::path(Application::PersistentDataPath()).is_absolute()) << "the default too";
    Application::Reset();
}

} // namespace
} // namespace engine
