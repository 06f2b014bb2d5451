/*
 * Checks how ServicesConfig turns the text of services.json into settings for the local services.
 * Load takes the directory that holds the file, while Parse takes the text itself and the name to
 * put in error lines. A missing file gives the defaults silently; a damaged one gives the defaults
 * for every field and a single error line, which a LogCapture opened beforehand collects. The
 * first test also installs its settings into the process-wide services and resets those at the
 * end.
 */
#include "engine/services/ServicesConfig.h"

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Compares with a default-constructed config instead of written numbers, so a changed default
// needs no edit here. The comparison goes field by field: a new setting is covered only once it
// has a line of its own.
void ExpectDefaults(const ServicesConfig& c) {
    ServicesConfig d;
    EXPECT_EQ(c.ads.initDelay, d.ads.initDelay);
    EXPECT_EQ(c.ads.loadTime, d.ads.loadTime);
    EXPECT_EQ(c.ads.showLength, d.ads.showLength);
    EXPECT_EQ(c.ads.failToShow, d.ads.failToShow);
    EXPECT_EQ(c.attribution.consentAllowsTracking, d.attribution.consentAllowsTracking);
    EXPECT_EQ(c.remoteConfig.dependencyStatus, d.remoteConfig.dependencyStatus);
    EXPECT_EQ(c.remoteConfig.fetchDelay, d.remoteConfig.fetchDelay);
    EXPECT_EQ(c.remoteConfig.fetchFails, d.remoteConfig.fetchFails);
    EXPECT_EQ(c.review.requestFails, d.review.requestFails);
}

TEST(ServicesConfigTest, ReadsEveryFieldAndLeavesOutTheRest) {
    testing_support::TempDir dir;
    // Opened before the first Load, so the empty error list checked further down covers the
    // missing, the full and the partial file alike.
    LogCapture log;
    ExpectDefaults(ServicesConfig::Load(dir.path()));
    // The fractions are exact in binary, so the floats compare with ==. An initDelay of 0 is the
    // lowest value allowed.
    Files::WriteAtomic(dir.File("services.json"), R"({
        "ads": {"initDelay": 0, "loadTime": 0.25, "showLength": 2, "failToShow": true},
        "attribution": {"consentAllowsTracking": true},
        "remoteConfig": {"dependencyStatus": "UnavailableUpdateRequired", "fetchDelay": 1.5, "fetchFails": true},
        "review": {"requestFails": true}})");
    ServicesConfig c = ServicesConfig::Load(dir.path());
    EXPECT_EQ(c.ads.initDelay, 0.0f);
    EXPECT_EQ(c.ads.loadTime, 0.25f);
    EXPECT_EQ(c.ads.showLength, 2.0f);
    EXPECT_TRUE(c.ads.failToShow);
    EXPECT_TRUE(c.attribution.consentAllowsTracking);
    EXPECT_EQ(c.remoteConfig.dependencyStatus, DependencyStatus::UnavailableUpdateRequired);
    EXPECT_EQ(c.remoteConfig.fetchDelay, 1.5f);
    EXPECT_TRUE(c.remoteConfig.fetchFails);
    EXPECT_TRUE(c.review.requestFails);

    // A field left out keeps its default even when its section is present.
    ServicesConfig partial = ServicesConfig::Parse(R"({"ads": {"loadTime": 7}})", "services.json");
    EXPECT_EQ(partial.ads.loadTime, 7.0f);
    EXPECT_EQ(partial.ads.showLength, ServicesConfig{}.ads.showLength);
    EXPECT_TRUE(log.Errors().empty());

    c.InstallLocalServices();
    // The cast gives null if a service of another type is installed, so all three pointers are
    // asserted before use.
    auto* ads = dynamic_cast<LocalAdsMediation*>(&AdsMediation::Instance());
    auto* remote = dynamic_cast<LocalRemoteConfigService*>(&RemoteConfigService::Instance());
    auto* review = dynamic_cast<LocalReviewService*>(&ReviewService::Instance());
    ASSERT_TRUE(ads && remote && review);
    EXPECT_TRUE(ads->Settings().failToShow);
    EXPECT_TRUE(remote->Settings().fetchFails);
    EXPECT_TRUE(review->Settings().requestFails);
    // The installed services are static and would carry these failing settings into later tests.
    AdsMediation::Reset();
    InstallAttribution::Reset();
    RemoteConfigService::Reset();
    ReviewService::Reset();
}

TEST(ServicesConfigTest, ADamagedFileIsOneErrorLineAndEveryDefault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Several rows put a valid initDelay of 2 ahead of the fault: it must fall back to its default
    // too, since one bad field discards the whole file. 1e300 is a valid JSON number but lies
    // beyond the range of float, about 3.4e38. Numbers do not pass for booleans, nor strings for
    // either.
    const Case cases[] = {
        {"{\"ads\": {\"initDelay\": 2,", "expected a JSON object"},
        {"[]", "expected a JSON object"},
        {R"({"ads": {"initDelay": 2, "loadTime": -1}})",
         "ads.loadTime: expected a number of seconds, 0 or more"},
        {R"({"ads": {"showLength": "5"}})", "ads.showLength: expected a number of seconds"},
        {R"({"ads": {"initDelay": 1e300}})", "ads.initDelay: expected a number of seconds"},
        {R"({"ads": {"failToShow": 1}})", "ads.failToShow: expected true or false"},
        {R"({"ads": {"initDelay": 2, "colour": 1}})", "ads.\"colour\": unknown field"},
        {R"({"attribution": true})", "attribution: expected an object"},
        {R"({"remoteConfig": {"dependencyStatus": "Fine"}})",
         "remoteConfig.dependencyStatus: expected one of"},
        {R"({"review": {"requestFails": "yes"}})", "review.requestFails: expected true or false"},
        {R"({"review": {"prompt": true}})", "review.\"prompt\": unknown field"},
        {R"({"ads": {"initDelay": 2}, "shop": {}})", "\"shop\": unknown section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        ExpectDefaults(ServicesConfig::Parse(c.text, "/data/services.json"));
        // Must stop the test on failure, as the next check reads element 0.
        ASSERT_EQ(log.Errors().size(), 1u);
        // Searches for a part of the line, so a row may give only the start of a reason, such as
        // "expected one of" without the list.
        EXPECT_NE(log.Errors()[0].find(std::string("/data/services.json: ") + c.error), std::string::npos)
            << log.Errors()[0];
    }
}

TEST(ServicesConfigTest, AFileNestedTooDeepIsOneErrorLineAndEveryDefault) {
    testing_support::TempDir dir;
    // The brackets balance, so the depth is what gets reported, as a fault of the whole file and
    // not of the ads section.
    std::string deep = "{\"ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    Files::WriteAtomic(dir.File("services.json"), deep);
    LogCapture log;
    ExpectDefaults(ServicesConfig::Load(dir.path()));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("services.json: expected a JSON object (nested deeper than 256 levels"),
              std::string::npos)
        << log.Errors()[0];
}

// Only a missing file is quiet: a directory or a device where the file should be is the line of a
// damaged file, with every default.
TEST(ServicesConfigTest, SomethingElseInTheFilesPlaceIsTheLineOfADamagedFile) {
    testing_support::TempDir dir;
    const std::string file = dir.File(ServicesConfig::FileName);
    // The lambdas capture nothing, so they convert to plain function pointers. /dev/zero never
    // comes to an end: a loader that read it before checking the file type would not return.
    const struct {
        const char* what;
        void (*make)(const std::string&);
        const char* reason;
    } cases[] = {
        {"directory", [](const std::string& at) { std::filesystem::create_directory(at); },
         "a directory is where the file should be"},
        {"device", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file);
        LogCapture log;
        ExpectDefaults(ServicesConfig::Load(dir.path()));
        // Comparing the whole list checks the exact wording, the full path and that there is just
        // one line.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{file + ": expected a JSON object (" + c.reason +
                                                         "); the services use their default settings"});
        // Frees the name for the next row; for the link, only the link goes and the device stays.
        std::filesystem::remove(file);
    }
}

} // namespace
} // namespace engine
