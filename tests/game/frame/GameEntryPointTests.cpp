/*
 * Loads the game's content and its Play scene into a fresh data directory and checks what the
 * entry point does at start, when the scene is left and on quitting. The fixture builds everything
 * itself: content, data path, preferences, engine, and then the scene. Scene changes are requested
 * and take effect in the next engine step, which replaces the entry point object.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "game/frame/GameEntryPoint.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// The game's own content with the Play scene loaded in a fresh data directory.
class PlaySceneTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        Application::SetPersistentDataPath(data.path());
        Preferences::Reset();
        Preferences::Load(data.path());
        engine = std::make_unique<Engine>();
        // Gives the engine the content's scenes, so it has to come before "Play" is loaded by
        // name.
        ContentDatabase::Instance().ServeScenes(*engine);
        ASSERT_TRUE(engine->LoadSceneNow("Play"));
    }
    void TearDown() override {
        // The engine goes first, while the content and preferences its scene was built from are
        // still there.
        engine.reset();
        Preferences::Reset();
        ContentDatabase::Instance().Clear();
        // The time scale is global, and a test that stops early may leave it changed.
        Time::SetTimeScale(1);
    }
};

} // namespace

TEST_F(PlaySceneTest, StartUpBuildsTheTickLoopAndQuitStoresTheTime) {
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetUpdateSystem(), nullptr);
    EXPECT_EQ(entry->GetUpdateSystem()->transform().position(), Vector3::zero());
    engine->Step(1.0f / 90);
    EXPECT_FALSE(Preferences::HasKey("LastLaunchTime")) << "nothing writes it before the quit";
    engine->Quit();
    EXPECT_TRUE(Preferences::HasKey("LastLaunchTime"));
}

TEST_F(PlaySceneTest, LeavingTheSceneRestoresTheTimeScale) {
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    // Setting the field alone is not enough; TestTimeScale on the next line applies it to the
    // global time scale.
    entry->CurrentTimeScale = 3;
    entry->TestTimeScale();
    EXPECT_EQ(Time::timeScale(), 3.0f);
    engine->RequestSceneLoad("Start");
    engine->Step(1.0f / 90);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PlaySceneTest, TheNavigationMeshIsBuiltOnceAtStartWithOrWithoutTheTutorialRecord) {
    // Without "Tutorial" the start-up builds it for the tutorial; the first scene had no record.
    auto* entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    EXPECT_EQ(entry->NavMeshBuilds(), 1);
    // Set before the reload, because the record is looked at while the scene starts.
    Preferences::SetInt("Tutorial", 1);
    engine->RequestSceneLoad("Play");
    engine->Step(1.0f / 90);
    // The earlier pointer belonged to the scene just replaced, so the new entry point is looked
    // up. It counts its own builds, hence 1 again.
    entry = engine->scene().FindObjectOfType<GameEntryPoint>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->NavMeshBuilds(), 1) << "with the record, the tutorial-finished step builds it";
}
