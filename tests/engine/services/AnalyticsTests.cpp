/*
 * Exercises the analytics front end and its local log file, which takes one JSON object per line.
 * The fixture points the persistent data path at a temporary directory, so events sent through the
 * local implementation can be read back from there as text. The activated state and the installed
 * instance are static, so they are reset after each test to keep one test from affecting the next.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(dir.path()); }
    void TearDown() override {
        Analytics::Reset();
        Application::Reset();
    }
    // The fallback text makes an absent file fail a comparison differently from an empty one.
    std::string Log() const { return Files::ReadText(dir.File(LocalAnalytics::FileName)).value_or("<missing>"); }

    testing_support::TempDir dir;
};

TEST_F(AnalyticsTest, LocalAnalyticsAppendsOneExactLinePerEvent) {
    LocalAnalytics analytics;
    analytics.SendEvent("level_start");
    // The name is escaped as a JSON string, while the parameters are inserted as they stand,
    // spacing included.
    analytics.SendEvent("say \"hi\"\\\n", R"({"a":1, "b":[true,"x"]})");
    analytics.SendEvent("no_params", "");
    // A raw line break in the parameters becomes a space; otherwise one event would span two lines
    // of the log.
    analytics.SendEvent("wrapped", "{\"a\":\n1}");

    EXPECT_EQ(Log(), "{\"event\":\"level_start\"}\n"
                     "{\"event\":\"say \\\"hi\\\"\\\\\\n\",\"parameters\":{\"a\":1, \"b\":[true,\"x\"]}}\n"
                     "{\"event\":\"no_params\"}\n"
                     "{\"event\":\"wrapped\",\"parameters\":{\"a\": 1}}\n");
}

TEST_F(AnalyticsTest, AMissingDataDirectoryIsCreated) {
    Application::SetPersistentDataPath(dir.File("a/b"));
    Analytics::Instance().SendEvent("first");
    EXPECT_EQ(Files::ReadText(dir.File("a/b/analytics.jsonl")), "{\"event\":\"first\"}\n");
}

TEST_F(AnalyticsTest, ActivationNeverShowsTheKey) {
    // Capturing has to begin before activation, or a message logged during that call would be
    // missed.
    LogCapture log;
    Analytics::Activate("secret-key-4711");
    Analytics::Instance().SendEvent("after");
    EXPECT_TRUE(Analytics::IsActivated());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-key-4711"), std::string::npos);
    EXPECT_EQ(Log().find("secret-key-4711"), std::string::npos);
}

struct MockAnalytics : IAnalytics {
    MOCK_METHOD(void, SendEvent, (const std::string& name), (override));
    MOCK_METHOD(void, SendEvent, (const std::string& name, const std::string& parametersJson), (override));
};

TEST_F(AnalyticsTest, AnInstalledInstanceReceivesTheEventsUntilRemoved) {
    auto mock = std::make_unique<MockAnalytics>();
    EXPECT_CALL(*mock, SendEvent("tap", "{}"));
    Analytics::SetInstance(std::move(mock));
    Analytics::Instance().SendEvent("tap", "{}");

    // With the mock removed, events go to the file again. The log holding only "local" also proves
    // that "tap" went to the mock alone.
    Analytics::SetInstance(nullptr);
    Analytics::Instance().SendEvent("local");
    EXPECT_EQ(Log(), "{\"event\":\"local\"}\n");
}

} // namespace
} // namespace engine
