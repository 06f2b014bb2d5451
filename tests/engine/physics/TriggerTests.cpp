// Trigger enter and exit, computed each fixed step and sent to both objects.
#include "PhysicsFixture.h"

#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <vector>

using namespace physics_test;

namespace {

// One log for all objects, so that it also records the order in which the two sides of a pair are
// told. Build() empties it at the start of each case.
std::vector<std::string> g_log;

// Writes "<object> enter|exit <other>[ (controller)]".
struct TriggerLog : Component {
    void Note(const char* what, Collider& other) {
        std::string line = gameObject().name() + " " + what + " " + other.gameObject().name();
        // The cast gives null for other kinds of collider, so the suffix shows that the controller
        // itself was passed as the other collider.
        if (dynamic_cast<CharacterController*>(&other)) line += " (controller)";
        g_log.push_back(line);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

// A zone 2 m wide at the origin and a character controller 5 m to its left, both logging.
class TriggerTest : public PhysicsFixture {
public:
    // Both point into the current engine's scene. After NewEngine() they are stale until Build()
    // sets them again.
    GameObject* zone = nullptr;
    CharacterController* player = nullptr;

    // The capsule's right side is at -4.5 and the zone's left face at -1, so the closing step
    // finds no pair and the log is still empty when a test begins.
    void Build() {
        g_log.clear();
        zone = &Box("Zone", {0, 1, 0}, {2, 2, 2}, "Default", /*trigger*/ true)->gameObject();
        zone->AddComponent<TriggerLog>();
        player = Capsule("Player", {-5, 0, 0});
        player->gameObject().AddComponent<TriggerLog>();
        Step();
    }
    void SetUp() override {
        // The base sets the layer names, and Build() puts the player on a layer looked up by name,
        // so the base has to run first.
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
    // The zone's object is told first and the other object second, for entering and for leaving
    // alike.
    const L in = {"Zone enter Player (controller)", "Player enter Zone"};
    const L out = {"Zone exit Player (controller)", "Player exit Zone"};
    // Takes its first list by value, so joining leaves the shared lists of expected lines
    // unchanged.
    auto cat = [](L a, const L& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Going inactive, being disabled or being destroyed inside the zone drops the pair without an
    // exit message. Coming back then counts as a new entry, which is why those rows expect the
    // enter lines twice with no exit between them.
    const Case cases[] = {
        {"walking in", {Act::WalkIn}, in},
        {"walking in and out", {Act::WalkIn, Act::WalkOut}, cat(in, out)},
        {"deactivated inside: no exit", {Act::WalkIn, Act::Deactivate}, in},
        {"activated inside: enter on the next step", {Act::WalkIn, Act::Deactivate, Act::Activate}, cat(in, in)},
        {"collider disabled inside, then enabled", {Act::WalkIn, Act::DisableCollider, Act::EnableCollider},
         cat(in, in)},
        {"destroyed inside: no exit", {Act::WalkIn, Act::Destroy}, in},
    };
    for (const Case& c : cases) {
        // Replaces the engine that SetUp() or the last row built, so no pair carries over. The
        // order matters: Build() puts its objects in whichever engine is current.
        NewEngine();
        Build();
        for (Act a : c.acts) {
            switch (a) {
            case Act::WalkIn: WalkTo(0); break;
            case Act::WalkOut: WalkTo(5); break;
            case Act::Deactivate: player->gameObject().SetActive(false); break;
            case Act::Activate: player->gameObject().SetActive(true); break;
            case Act::DisableCollider: player->SetEnabled(false); break;
            case Act::EnableCollider: player->SetEnabled(true); break;
            case Act::Destroy: Destroy(&player->gameObject()); break;
            }
            // A step after each act lets the world see the state it leaves. Without it, switching
            // off and on again would reach the next step as no change at all.
            Step();
        }
        // One step more than the acts need: a player who stays inside must not be reported again,
        // and no late exit may follow.
        Step();
        EXPECT_EQ(g_log, c.log) << c.what;
    }
}

TEST_F(TriggerTest, ZonesPairWithEachColliderOfAnotherObjectButNotWithTheirOwn) {
    // The zone spans x from -1 to 1. This box spans 0.2 to 2.2 and the sphere added next 0.7 to
    // 1.7, so both overlap the zone, and also each other.
    GameObject* other = &Box("Other", {1.2f, 1, 0}, {2, 2, 2}, "Default", /*trigger*/ true)->gameObject();
    other->AddComponent<SphereCollider>()->SetRadius(0.5f);
    other->AddComponent<TriggerLog>();
    EXPECT_TRUE(g_log.empty()) << "not before the next step";
    Step();
    using L = std::vector<std::string>;
    // Two pairs with two messages each make four lines. The two overlapping triggers count as one
    // pair and not one from each side, and the box and sphere of the same object make none.
    EXPECT_EQ(g_log, (L{"Zone enter Other", "Other enter Zone", "Zone enter Other", "Other enter Zone"}));
    g_log.clear();
    other->transform().SetPosition({10, 1, 0}); // a teleport counts at the next step
    Step();
    EXPECT_EQ(g_log, (L{"Zone exit Other", "Other exit Zone", "Zone exit Other", "Other exit Zone"}));
}

TEST_F(TriggerTest, AnObjectCreatedInactiveInsideEntersOnceActivated) {
    GameObject* seed = Object("Seed", {0, 1, 0});
    // Switched off before it gets its collider, so the sphere is added to an object that is
    // already inactive, right at the zone's centre.
    seed->SetActive(false);
    seed->AddComponent<SphereCollider>()->SetRadius(0.2f);
    seed->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(g_log.empty());
    // Nothing moves here; activation alone must make the next step report the entry.
    seed->SetActive(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Zone enter Seed", "Seed enter Zone"}));
}

// Zones overlap by the true shapes: a box's corners are sharp, a capsule's ends round. Each case puts a
// zone and one collider just inside or just outside touching, where their bounds always overlap.
TEST(TriggerShapesTest, ZonesOverlapByTheTrueShapesOfBothSides) {
    enum class Kind { Box, Sphere, Capsule };
    struct Part {
        Kind kind;
        Vector3 position, euler;
    };
    struct Case {
        const char* what;
        // The first part becomes the trigger, the second a solid collider.
        Part zone, other;
        bool overlap;
    };
    // Boxes are 2 m cubes, spheres of radius 1 in a zone and 0.5 otherwise, capsules of radius 0.5 and
    // height 2 (their straight part 1 m long).
    const float diagonal =
        1.7071f; // 1 + 1 / sqrt(2): a box turned 45 degrees meets the edge of one not turned
    // Touching distances are sums of half sizes, and rows lie 0.01 to either side: box and box 1 +
    // 1 = 2, box and capsule side 1 + 0.5 = 1.5, box and capsule end 1 + 1 = 2. For a sphere off a
    // corner edge, 1.4 in both directions is 0.4 past the edge in each, 0.566 in all and beyond
    // the radius of 0.5; 1.3 gives 0.424 and overlaps. The lying capsule's straight part runs from
    // x = 0.8 to 1.8 at y = 1.3, so it is 0.3 above the box's top.
    const Case cases[] = {
        {"boxes face to face, apart", {Kind::Box, {}, {}}, {Kind::Box, {2.01f, 0, 0}, {}}, false},
        {"boxes face to face, overlapping", {Kind::Box, {}, {}}, {Kind::Box, {1.99f, 0, 0}, {}}, true},
        {"a turned box's edge short of a box's edge",
         {Kind::Box, {}, {}},
         {Kind::Box, {diagonal + 0.01f, 0, diagonal + 0.01f}, {0, 45, 0}},
         false},
        {"a turned box's face on a box's edge",
         {Kind::Box, {}, {}},
         {Kind::Box, {diagonal - 0.01f, 0, diagonal - 0.01f}, {0, 45, 0}},
         true},
        {"a turned zone and a box",
         {Kind::Box, {}, {0, 45, 0}},
         {Kind::Box, {1 + 1.4142f - 0.01f, 0, 0}, {}},
         true},
        {"a sphere off a box's corner edge", {Kind::Box, {}, {}}, {Kind::Sphere, {1.4f, 1.4f, 0}, {}}, false},
        {"a sphere on a box's corner edge", {Kind::Box, {}, {}}, {Kind::Sphere, {1.3f, 1.3f, 0}, {}}, true},
        {"a capsule's side short of a box's face",
         {Kind::Box, {}, {}},
         {Kind::Capsule, {1.51f, 0, 0}, {}},
         false},
        {"a capsule's side on a box's face", {Kind::Box, {}, {}}, {Kind::Capsule, {1.49f, 0, 0}, {}}, true},
        {"a capsule off a box's vertical edge",
         {Kind::Box, {}, {}},
         {Kind::Capsule, {1.4f, 0, 1.4f}, {}},
         false},
        {"a capsule on a box's vertical edge",
         {Kind::Box, {}, {}},
         {Kind::Capsule, {1.3f, 0, 1.3f}, {}},
         true},
        {"a capsule's round end above a box", {Kind::Box, {}, {}}, {Kind::Capsule, {0, 2.01f, 0}, {}}, false},
        {"a capsule's round end on a box", {Kind::Box, {}, {}}, {Kind::Capsule, {0, 1.99f, 0}, {}}, true},
        {"a lying capsule across a box's top edge",
         {Kind::Box, {}, {}},
         {Kind::Capsule, {1.3f, 1.3f, 0}, {0, 0, 90}},
         true},
        {"a sphere zone and a capsule, apart",
         {Kind::Sphere, {}, {}},
         {Kind::Capsule, {1.51f, 0, 0}, {}},
         false},
        {"a sphere zone and a capsule", {Kind::Sphere, {}, {}}, {Kind::Capsule, {1.49f, 0, 0}, {}}, true},
        {"a capsule zone and a lying capsule above it",
         {Kind::Capsule, {}, {}},
         {Kind::Capsule, {0, 1.51f, 0}, {0, 0, 90}},
         false},
        {"a capsule zone and a lying capsule on it",
         {Kind::Capsule, {}, {}},
         {Kind::Capsule, {0, 1.49f, 0}, {0, 0, 90}},
         true},
    };
    for (const Case& c : cases) {
        // A new engine for each row, destroyed at the end of the pass, so the pair count covers
        // this row's two objects alone.
        Engine engine;
        auto make = [&](const char* name, const Part& part, bool zone) {
            GameObject* go = engine.scene().CreateGameObject(name);
            go->transform().SetPosition(part.position);
            go->transform().SetEulerAngles(part.euler);
            Collider* collider = nullptr;
            switch (part.kind) {
            case Kind::Box: collider = go->AddComponent<BoxCollider>(); break;
            case Kind::Sphere: collider = go->AddComponent<SphereCollider>(); break;
            case Kind::Capsule: collider = go->AddComponent<CapsuleCollider>(); break;
            }
            // Boxes and spheres are given their sizes here; capsules keep their defaults, on which
            // the distances in the table depend. A change of those defaults would shift the
            // capsule rows.
            if (auto* box = dynamic_cast<BoxCollider*>(collider)) box->SetSize({2, 2, 2});
            if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) sphere->SetRadius(zone ? 1.0f : 0.5f);
            collider->SetIsTrigger(zone);
        };
        make("Zone", c.zone, true);
        make("Other", c.other, false);
        // Pairs are computed in the fixed step, so the count means nothing before it.
        engine.Step(0.02f);
        ASSERT_NE(PhysicsWorld::Find(), nullptr);
        // Counts the pairs directly, so neither object needs a component that listens for
        // messages.
        EXPECT_EQ(PhysicsWorld::Find()->TriggerPairCount(), c.overlap ? 1u : 0u) << c.what;
    }
}

// A zone's size and its trigger flag may change while it is in the world; the next step follows both.
TEST_F(TriggerTest, AZoneFollowsItsSizeAndItsTriggerFlag) {
    auto* box = zone->GetComponent<BoxCollider>();
    // A width of 12 spans x from -6 to 6.
    box->SetSize({12, 2, 2}); // now reaches the player at x = -5
    Step();
    using L = std::vector<std::string>;
    EXPECT_EQ(g_log, (L{"Zone enter Player (controller)", "Player enter Zone"}));
    g_log.clear();
    // Turning the flag off ends the pair although nothing has moved, and both sides still get
    // their exit.
    box->SetIsTrigger(false);
    Step();
    EXPECT_EQ(g_log, (L{"Zone exit Player (controller)", "Player exit Zone"})) << "no longer a zone";
    g_log.clear();
    box->SetIsTrigger(true);
    // Set before the next step together with the flag, so the wide zone never returns as a trigger
    // and the player at x = -5 is not entered again.
    box->SetSize({2, 2, 2});
    auto* ball = Object("Ball", {0, 1, 3})->AddComponent<SphereCollider>();
    ball->gameObject().AddComponent<TriggerLog>();
    // The ball is centred at z = 3, so its near side is at 3 - 2.1 = 0.9, 0.1 inside the zone.
    ball->SetRadius(2.1f); // reaches past the zone's face at z = 1
    Step();
    EXPECT_EQ(g_log, (L{"Zone enter Ball", "Ball enter Zone"})) << "a zone again, of its old size";
    g_log.clear();
    // Both radii are set with no step between them, so just the last one counts: the near side is
    // then at 3 - 0.5 = 2.5, well clear of the face at 1.
    ball->SetRadius(2.5f);
    ball->SetRadius(0.5f);
    Step();
    EXPECT_EQ(g_log, (L{"Zone exit Ball", "Ball exit Zone"})) << "the sphere shrank back within one step";
}
