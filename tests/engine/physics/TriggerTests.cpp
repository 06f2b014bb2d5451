// Trigger enter and exit, computed each fixed step and sent to both objects.
#include "PhysicsFixture.h"

#include <string>
#include <vector>

using namespace physics_test;

namespace {

// One list for both loggers, in call order. The tests compare it whole, so a missing, extra or
// reordered callback fails them.
std::vector<std::string> g_log;

// Writes "<object> enter|exit <other>[ (controller)]".
struct TriggerLog : Component {
    void Note(const char* what, Collider& other) {
        std::string line = gameObject().name() + " " + what + " " + other.gameObject().name();
        // The pointer form of dynamic_cast gives null for other collider types, so the suffix
        // appears only for a character controller.
        if (dynamic_cast<CharacterController*>(&other)) line += " (controller)";
        g_log.push_back(line);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

// A zone 2 m wide at the origin and a character controller 5 m to its left, both logging.
class TriggerTest : public PhysicsFixture {
public:
    GameObject* zone = nullptr;
    CharacterController* player = nullptr;

    // The zone spans x from -1 to 1 and the player starts at -5, so the closing step logs nothing
    // and a test begins with an empty log.
    void Build() {
        g_log.clear();
        zone = &Box("Zone", {0, 1, 0}, {2, 2, 2}, "Default", /*trigger*/ true)->gameObject();
        zone->AddComponent<TriggerLog>();
        player = Capsule("Player", {-5, 0, 0});
        player->gameObject().AddComponent<TriggerLog>();
        Step();
    }
    void SetUp() override {
        PhysicsFixture::SetUp();
        Build();
    }
    // One frame of 0.02 s: one fixed step.
    void Step() { engine().Step(0.02f); }
    // Walks the player to x with its controller.
    void WalkTo(float x) { player->Move({x - player->transform().position().x, 0, 0}); }
};

} // namespace

TEST_F(TriggerTest, EnterAndExitFollowTheZone) {
    enum class Act { WalkIn, WalkOut, Deactivate, Activate, DisableCollider, EnableCollider, Destroy };
    using L = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<Act> acts;
        L log;
    };
    // The order is part of the expectation: the zone's callback comes before the player's.
    const L in = {"Zone enter Player (controller)", "Player enter Zone"};
    const L out = {"Zone exit Player (controller)", "Player exit Zone"};
    auto cat = [](L a, const L& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Leaving by deactivation, a disabled collider or destruction logs no exit, yet it ends the
    // contact: coming back logs a second enter, hence cat(in, in).
    const Case cases[] = {
        {"walking in", {Act::WalkIn}, in},
        {"walking in and out", {Act::WalkIn, Act::WalkOut}, cat(in, out)},
        {"deactivated inside: no exit", {Act::WalkIn, Act::Deactivate}, in},
        {"activated inside: enter on the next step", {Act::WalkIn, Act::Deactivate, Act::Activate}, cat(in, in)},
        {"collider disabled inside, then enabled", {Act::WalkIn, Act::DisableCollider, Act::EnableCollider},
         cat(in, in)},
        {"destroyed inside: no exit", {Act::WalkIn, Act::Destroy}, in},
    };
    // Each case needs its own engine, since an act may leave the player disabled or destroyed.
    // Build then sets zone and player anew and empties the log.
    for (const Case& c : cases) {
        NewEngine();
        Build();
        for (Act a : c.acts) {
            switch (a) {
            case Act::WalkIn: WalkTo(0); break;
            // From 0 to 5 takes the player past the zone's edge at x = 1.
            case Act::WalkOut: WalkTo(5); break;
            case Act::Deactivate: player->gameObject().SetActive(false); break;
            case Act::Activate: player->gameObject().SetActive(true); break;
            case Act::DisableCollider: player->SetEnabled(false); break;
            case Act::EnableCollider: player->SetEnabled(true); break;
            case Act::Destroy: Destroy(&player->gameObject()); break;
            }
            Step();
        }
        // One more step without an act: staying inside must not log a second enter, and no late
        // exit may follow.
        Step();
        EXPECT_EQ(g_log, c.log) << c.what;
    }
}

// Zone's box meets two colliders of Other, its box and its sphere. Each pair logs one line per
// object, so four in all; Other's trigger box overlapping Other's own sphere adds none.
TEST_F(TriggerTest, ZonesPairWithEachColliderOfAnotherObjectButNotWithTheirOwn) {
    // Centred at 1.2 and 2 wide, this box spans 0.2 to 2.2 and so overlaps the zone, which ends at
    // 1.
    GameObject* other = &Box("Other", {1.2f, 1, 0}, {2, 2, 2}, "Default", /*trigger*/ true)->gameObject();
    other->AddComponent<SphereCollider>()->SetRadius(0.5f);
    other->AddComponent<TriggerLog>();
    EXPECT_TRUE(g_log.empty()) << "not before the next step";
    Step();
    using L = std::vector<std::string>;
    EXPECT_EQ(g_log, (L{"Zone enter Other", "Other enter Zone", "Zone enter Other", "Other enter Zone"}));
    g_log.clear();
    other->transform().SetPosition({10, 1, 0}); // a teleport counts at the next step
    Step();
    EXPECT_EQ(g_log, (L{"Zone exit Other", "Other exit Zone", "Zone exit Other", "Other exit Zone"}));
}

TEST_F(TriggerTest, AnObjectCreatedInactiveInsideEntersOnceActivated) {
    GameObject* seed = Object("Seed", {0, 1, 0});
    // Deactivated before the collider is added, so the collider has not been active inside the
    // zone when the first step runs.
    seed->SetActive(false);
    seed->AddComponent<SphereCollider>()->SetRadius(0.2f);
    seed->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(g_log.empty());
    seed->SetActive(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Zone enter Seed", "Seed enter Zone"}));
}
