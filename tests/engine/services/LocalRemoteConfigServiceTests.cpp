/*
 * Drives a LocalRemoteConfigService through a running Engine, with a temporary directory as the
 * persistent data path and a fixed wall clock. The tests put a values file there or leave it out,
 * start a fetch or a dependency check, and step the engine until the callback has run, since
 * callbacks come from a later step and not from inside the call. Fetched values can be read only
 * once they are activated, so the order is fetch, step, activate, step, read. A fetch that fails
 * must leave the active values as they were.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/time/Time.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// A power of two, so adding up steps is exact in float and elapsed time can be compared with ==.
constexpr float kStep = 1.0f / 64;

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(dir.path());
        // The clock stands still while the engine steps, so a fetch time reads back as exactly
        // this text.
        WallClock::SetFixed(*DateTime::Parse("2026-05-01T10:00:00+02:00"));
    }
    // The clock and the data path are static state that outlives the fixture, so both are put back
    // for the next test.
    void TearDown() override {
        WallClock::UseSystem();
        Application::Reset();
    }
    void WriteValues(const std::string& json) { Files::WriteAtomic(dir.File(LocalRemoteConfigService::FileName), json); }
    // Fetches and, when it succeeds, activates; returns the status the fetch left.
    LastFetchStatus FetchAndActivate(LocalRemoteConfigService& service, double cacheExpiration = 0) {
        bool fetched = false, activated = false;
        service.Fetch(cacheExpiration, [&](const RemoteFetchTask& task) {
            EXPECT_TRUE(task.isCompleted);
            fetched = true;
        });
        EXPECT_FALSE(fetched) << "never inside the call";
        // 200 steps of 1/64 s are 3.125 s, well past the default delay: a callback that never
        // comes fails the test instead of hanging it.
        for (int i = 0; i < 200 && !fetched; ++i) engine.Step(kStep);
        EXPECT_TRUE(fetched);
        // After a failure nothing is activated, so the caller can check which values are still
        // active.
        if (service.Info().lastFetchStatus != LastFetchStatus::Success) return service.Info().lastFetchStatus;
        service.Activate([&](bool) { activated = true; });
        EXPECT_FALSE(activated);
        engine.Step(kStep);
        EXPECT_TRUE(activated);
        return LastFetchStatus::Success;
    }

    // Declared before the engine and so destroyed after it: the directory outlasts whatever the
    // engine still holds.
    testing_support::TempDir dir;
    Engine engine;
};

TEST_F(LocalRemoteConfigTest, FetchedValuesAreReadOnlyAfterActivationAndByTheirType) {
    WriteValues(R"({"int": 60, "negative": -5, "big": 9223372036854775807, "huge": 9223372036854775808,
                    "float": 60.5, "text": "60", "flag": true, "null": null, "list": [1]})");
    LocalRemoteConfigService service;
    bool fetched = false;
    service.Fetch(0, [&](const RemoteFetchTask&) { fetched = true; });
    while (!fetched) engine.Step(kStep);
    // The loop stops at the first step that delivers the callback: 32 steps of 1/64 s make exactly
    // 0.5.
    EXPECT_EQ(Time::unscaledTime(), 0.5f) << "the default fetch delay";
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(service.Info().fetchTime.ToText(), "2026-05-01T10:00:00+02:00");
    EXPECT_EQ(service.GetLong("int").source, RemoteValueSource::Missing) << "fetched but not activated";
    bool changed = false;
    service.Activate([&](bool c) { changed = c; });
    engine.Step(kStep);
    EXPECT_TRUE(changed);

    struct Case {
        const char* key;
        RemoteValueSource asLong;
        std::int64_t value;
        RemoteValueSource asBool;
    };
    using S = RemoteValueSource;
    // Nothing is converted: 60.5 and "60" are not longs, and 60 is not a bool. "big" is 2^63 - 1,
    // the largest std::int64_t; "huge" is one more and becomes WrongType rather than wrapping. A
    // key whose value is null is present, so it is WrongType and not Missing.
    const Case cases[] = {
        {"int", S::Remote, 60, S::WrongType},
        {"negative", S::Remote, -5, S::WrongType},
        {"big", S::Remote, INT64_MAX, S::WrongType},
        {"huge", S::WrongType, 0, S::WrongType},
        {"float", S::WrongType, 0, S::WrongType},
        {"text", S::WrongType, 0, S::WrongType},
        {"flag", S::WrongType, 0, S::Remote},
        {"null", S::WrongType, 0, S::WrongType},
        {"list", S::WrongType, 0, S::WrongType},
        {"absent", S::Missing, 0, S::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto asLong = service.GetLong(c.key);
        EXPECT_EQ(asLong.source, c.asLong);
        // The value counts only for a Remote source; the zeros in the other rows are never
        // compared.
        if (asLong.IsRemote()) {
            EXPECT_EQ(asLong.value, c.value);
        }
        EXPECT_EQ(service.GetBool(c.key).source, c.asBool);
    }
    EXPECT_TRUE(service.GetBool("flag").value);
}

TEST_F(LocalRemoteConfigTest, AFailedFetchKeepsTheValuesActiveBefore) {
    WriteValues(R"({"int": 1})");
    LocalRemoteConfigService service;
    ASSERT_EQ(FetchAndActivate(service), LastFetchStatus::Success);

    LogCapture log;
    // The text breaks off after a readable pair, so a reader that kept what it had parsed would
    // show 2 at the end.
    WriteValues("{\"int\": 2,");
    EXPECT_EQ(FetchAndActivate(service), LastFetchStatus::Failure);
    EXPECT_TRUE(log.ContainsError("remote-config.json is not a JSON object")) << "a damaged service file";
    WriteValues("[1, 2]");
    EXPECT_EQ(FetchAndActivate(service), LastFetchStatus::Failure);
    // A file nested 100,000 levels deep is refused before it becomes a tree that copies by recursion.
    WriteValues("{\"int\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_EQ(FetchAndActivate(service), LastFetchStatus::Failure);
    EXPECT_TRUE(log.ContainsError("nested deeper than 256 levels"));
    // Whatever else stands in the file's place is a damaged file too, never "no values".
    const std::string file = dir.File(LocalRemoteConfigService::FileName);
    // The name must be free before a directory or a link can take it; remove also deletes the
    // empty directory and, later, the link itself rather than the device.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(FetchAndActivate(service), LastFetchStatus::Failure);
    EXPECT_TRUE(log.ContainsError("remote-config.json is not a JSON object of key -> value (a directory is where "
                                  "the file should be); the fetch failed"));
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/null", file);
    EXPECT_EQ(FetchAndActivate(service), LastFetchStatus::Failure);
    EXPECT_TRUE(log.ContainsError("(not a regular file)"));
    std::filesystem::remove(file);
    // Five failed fetches later, and with the file gone, the value from the first activation still
    // stands.
    EXPECT_EQ(service.GetLong("int").value, 1);

    // With fetchFails set, even a well-formed file does not help, and as this service never
    // activated anything the key is Missing.
    LocalRemoteConfigService failing{RemoteConfigSettings{.fetchDelay = 0, .fetchFails = true}};
    WriteValues(R"({"int": 3})");
    EXPECT_EQ(FetchAndActivate(failing), LastFetchStatus::Failure);
    EXPECT_EQ(failing.GetLong("int").source, RemoteValueSource::Missing);
}

TEST_F(LocalRemoteConfigTest, NoFileMeansNoValuesAndTheCacheServesYoungFetches) {
    LocalRemoteConfigService service{RemoteConfigSettings{.fetchDelay = 0}};
    // A missing file is a successful fetch of nothing, and it counts as the first service read.
    ASSERT_EQ(FetchAndActivate(service), LastFetchStatus::Success);
    EXPECT_EQ(service.GetBool("flag").source, RemoteValueSource::Missing);

    WriteValues(R"({"flag": true})");
    // On the fixed clock the earlier fetch has age 0, which is within 3600 seconds, so the flag
    // written since stays unseen. An expiration of 0 makes the next fetch read the file again.
    ASSERT_EQ(FetchAndActivate(service, 3600), LastFetchStatus::Success);
    EXPECT_EQ(service.ServiceReads(), 1) << "an hour's cache: the service is not asked again";
    EXPECT_EQ(service.GetBool("flag").source, RemoteValueSource::Missing);
    ASSERT_EQ(FetchAndActivate(service, 0), LastFetchStatus::Success);
    EXPECT_EQ(service.ServiceReads(), 2);
    EXPECT_TRUE(service.GetBool("flag").value);
}

TEST_F(LocalRemoteConfigTest, TheDependencyCheckAnswersOnALaterFrame) {
    LocalRemoteConfigService service{RemoteConfigSettings{.dependencyStatus = DependencyStatus::UnavailableMissing}};
    std::optional<DependencyStatus> answer;
    service.CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer);
    engine.Step(kStep);
    EXPECT_EQ(answer, DependencyStatus::UnavailableMissing);
    // The check alone does not make the core ready. EnsureDefaultApp does so at once, without a
    // step, even though the status is an unavailable one.
    EXPECT_FALSE(service.CoreReady());
    service.EnsureDefaultApp();
    EXPECT_TRUE(service.CoreReady());
}

} // namespace
} // namespace engine
