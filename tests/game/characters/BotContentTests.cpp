// Broken bot content is refused when the content loads, naming the file and the field: each case is the
// game's own content with one edit.
#include "tests/support/EditedContent.h"

#include <gtest/gtest.h>

// The edits leave a list shorter than the three bots need, empty a list, take away a template, or
// set a stopping distance to 0 or below. Both 0 and -1 are tried, since the limit itself is
// refused too.
TEST(BotContentTest, ListsTheBotsNeedAndAStoppingDistanceOfZeroAreRefused) {
    struct Case {
        const char* file;
        // Has to match the file's text exactly, spacing included, so reformatting the content
        // means changing the row as well.
        const char* from;
        const char* to;
        // Only a part of the error text, which is why some rows begin at the component and leave
        // out the file and scene path.
        const char* expected;
    } cases[] = {
        {"Scenes/Play.json", R"("botNames": ["Maple", "Juniper", "Basil", "Clover", "Rowan", "Hazel"])",
         R"("botNames": ["Maple", "Juniper"])",
         "Scenes/Play.json: $scene[0].components[0](GameEntryPoint).botNames: expected a name of its own for "
         "each of the 3 bots of botSettings"},
        {"Scenes/Play.json", R"("#BotGardenSpawnPoint1", "#BotGardenSpawnPoint2")",
         R"("#BotGardenSpawnPoint1")",
         "(GameEntryPoint).botGardensSpawnPoints: expected a garden spawn point for each of the 3 bots"},
        {"Scenes/Play.json", R"("botNameTagUITemplate": "Templates/Bots/BotNameTag")",
         R"("botNameTagUITemplate": null)",
         "(GameEntryPoint).botNameTagUITemplate: expected a value for each of the 3 bots"},
        {"Scenes/Play.json",
         R"("RandomPoints": ["#BotRandomPoint0", "#BotRandomPoint1", "#BotRandomPoint2", "#BotRandomPoint3", "#BotRandomPoint4"])",
         R"("RandomPoints": [])",
         "(GameEntryPoint).botNavigationSettings.RandomPoints: expected at least one entry"},
        {"Data/Bots/Bot1.json", R"("StopDistance": 0.6)", R"("StopDistance": 0)",
         "Data/Bots/Bot1.json: MovementSettings.StopDistance: expected a number above 0"},
        {"Data/Bots/Bot3.json", R"("StopDistance": 0.6)", R"("StopDistance": -1)",
         "Data/Bots/Bot3.json: MovementSettings.StopDistance: expected a number above 0"},
        {"Data/Bots/Bot1.json", R"("PlantSeeds": ["Data/SeedData/CarrotSeed", "Data/SeedData/RadishSeed"])",
         R"("PlantSeeds": [])",
         "Data/Bots/Bot1.json: BotGardenSettings.PlantSeeds: expected at least one entry"},
        {"Templates/Bots/BotGarden.json",
         R"("plantsSpawnPositions": ["#Spot0", "#Spot1", "#Spot2", "#Spot3", "#Spot4", "#Spot5"])",
         R"("plantsSpawnPositions": [])",
         "Templates/Bots/BotGarden.json: $template.components[0](BotGarden).plantsSpawnPositions: expected "
         "at "
         "least one entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        auto edited = testing_support::EditedContent::Load(c.file, c.from, c.to);
        // Without this an edit that matched nothing would look like a missing refusal. Being an
        // ASSERT, it ends the test, and the rows after it do not run.
        ASSERT_TRUE(edited.found) << "the content changed: " << c.from;
        EXPECT_FALSE(edited.loaded);
        // Searches the whole error text, so further errors caused by the same edit do not fail the
        // row.
        EXPECT_NE(edited.errors.find(c.expected), std::string::npos) << edited.errors;
    }
}
