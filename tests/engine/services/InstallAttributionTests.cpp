/*
 * Checks that the attribution provider hands back the same instance for a repeated key, and that
 * an instance stores its choices at once while its connect message waits for an engine frame. Each
 * test owns an Engine, because the deferred part needs a step to run.
 */
#include "engine/services/InstallAttribution.h"

#include "engine/Engine.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InstallAttributionTest, OneInstancePerKeyAnsweringConsentFromItsSettings) {
    Engine engine;
    LocalInstallAttribution attribution{InstallAttributionSettings{.consentAllowsTracking = true}};
    IAttributionInstance& first = attribution.GetInstance("attribution-key-a");
    EXPECT_EQ(&attribution.GetInstance("attribution-key-a"), &first);
    EXPECT_NE(&attribution.GetInstance("attribution-key-b"), &first);
    EXPECT_TRUE(first.ConsentAllowsTracking());
    // The temporary provider lives until the end of the full expression, long enough for the
    // chained calls.
    EXPECT_FALSE(LocalInstallAttribution{}.GetInstance("k").ConsentAllowsTracking()) << "no consent unless told";
}

TEST(InstallAttributionTest, ConnectIsRecordedAtOnceAndReportedOnALaterFrameWithoutTheKey) {
    Engine engine;
    LogCapture log;
    LocalInstallAttribution attribution;
    auto& instance = static_cast<LocalAttributionInstance&>(attribution.GetInstance("secret-attribution-key"));
    // The opt-out comes before the connect, and the message logged a frame later reports it as "no
    // tracking".
    instance.OptOut();
    instance.SetStoreType(AttributionStoreType::AndroidStore);
    instance.Connect();
    EXPECT_EQ(instance.Connects(), 1);
    EXPECT_EQ(instance.Tracking(), TrackingChoice::OptedOut);
    EXPECT_EQ(instance.Store(), AttributionStoreType::AndroidStore);
    EXPECT_FALSE(log.Contains("Install attribution connected"));
    engine.Step(0.01f);
    EXPECT_TRUE(log.Contains("Install attribution connected (no tracking)"));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-attribution-key"), std::string::npos);
}

} // namespace
} // namespace engine
