// Defender content that would break the game is refused when it loads, naming the file and the field.
#include "tests/game/characters/DefenderFixture.h"

using namespace defender_testing;

namespace {

// Uses the fixture for its files and its loader only. The single test changes one file at a time
// and expects the load to fail with a message that leads to the fault.
class DefenderContentTest : public DefenderFixture {
protected:
    // Left empty so the level is not built. The test writes and loads the content itself, since
    // most of its loads have to fail.
    void SetUp() override {}
};

} // namespace

TEST_F(DefenderContentTest, RefusedNamingTheFileAndTheField) {
    // HEALTH, COST and MAX are replaced before the text is written. The search respects case, so
    // it passes over the keys StartHealth, DefenderCost and MaxDefenderCount and lands on the
    // capitals.
    const std::string guard = R"({"$type": "DefenderData", "StateMachineData": "Data/Defender/States",
        "HealthSettings": {"StartHealth": HEALTH}, "DefenderTemplate": "Templates/Defender",
        "DefenderModel": "Templates/DefenderModel", "DefenderName": "Guard", "DefenderCost": COST, "MaxDefenderCount": MAX})";
    auto kindWith = [&](const char* health, const char* cost, const char* max) {
        std::string s = guard;
        s.replace(s.find("HEALTH"), 6, health);
        s.replace(s.find("COST"), 4, cost);
        s.replace(s.find("MAX"), 3, max);
        return s;
    };
    // The health 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38.
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* field;
    } cases[] = {
        {"a negative price", "Data/Defender/Guard.json", kindWith("10", "-1", "5"), "DefenderCost"},
        {"a negative limit", "Data/Defender/Guard.json", kindWith("10", "25", "-1"), "MaxDefenderCount"},
        {"a start health of 0", "Data/Defender/Guard.json", kindWith("0", "25", "5"), "StartHealth"},
        {"a start health past a float", "Data/Defender/Guard.json", kindWith("1e39", "25", "5"), "StartHealth"},
        {"no hit effect", "Templates/Defender.json",
         R"({"$template": {"name": "Defender", "components": [{"type": "DefenderBehaviour", "attackEffect": null,
             "deadEffect": null, "hitEffect": [], "attackSource": null}]}})",
         "hitEffect"},
        {"a stopping distance of 0", "Data/Defender/States.json",
         R"({"$type": "StateMachineData", "IdleStateData": {"IdleAnimationStateData": {"StateName": "Idle"}, "AgentIdleDelay": 1},
             "MoveStateData": {"MoveStateAnimationData": {"StateName": "Walk"}, "AgentSpeed": 4, "AgentAngularSpeed": 720,
                 "AgentStoppingDistance": 0},
             "DeadStateData": {"DeathAnimationsStateData": {"StateName": "Die"}, "DeathAnimationsTweenData": {}}})",
         "AgentStoppingDistance"},
    };
    // The unchanged content has to load first; otherwise a failure below would prove nothing about
    // the changed field.
    WriteContent();
    ASSERT_TRUE(content.Load()) << content.ErrorText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the good files back, so the previous case's fault cannot cause this failure.
        WriteContent();
        content.Write(c.file, c.text);
        EXPECT_FALSE(content.Load());
        std::string errors = content.ErrorText();
        // Cuts off the 5 characters of ".json", because the message is only required to hold the
        // content path: Data/Defender/Guard.json is looked up as Data/Defender/Guard.
        EXPECT_NE(errors.find(std::string(c.file).substr(0, std::string(c.file).size() - 5)), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.field), std::string::npos) << errors;
    }
    WriteContent();
    // Zero is the lowest value allowed for price and limit, while a start health of 0 is refused
    // above.
    content.Write("Data/Defender/Guard.json", kindWith("10", "0", "0"));
    EXPECT_TRUE(content.Load()) << "a free kind that may not be hired is no fault: " << content.ErrorText();
}
