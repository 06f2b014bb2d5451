// The player's attack on a small level: a camera looking down +z, targets and walls put in its ray.
#include "game/player/PlayerAttack.h"

#include "engine/Engine.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/IAttackable.h"
#include "game/player/PlayerData.h"
#include "tests/game/player/PlantCareFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using namespace game;

// Ten of these steps make one swing, so the tests below count in frames: 8 steps stop at 0.40 s,
// short of the end, and 11 reach 0.55 s, just past it.
constexpr float kDt = 0.05f;
constexpr float kSwing = 0.5f;

// Records each hit in a list that outlives it, so a hit on one already freed shows.
class Target : public Component, public IAttackable {
public:
    // Not owned, and ApplyDamage doesn't check it for null, so it has to be set before a hit can
    // land; Put does that.
    std::vector<float>* hits = nullptr;
    bool dead = false;

    void ApplyDamage(float damage) override { hits->push_back(damage); }
    void Dead() override { dead = true; }
    bool IsDead() const override { return dead; }
    Transform* GetTransform() override { return &transform(); }
    // Health stays at 10 however many hits land, so a target counts as gone through the dead flag,
    // its active state or its destruction, not through damage.
    float GetStartHealth() const override { return 10; }
    float GetCurrentHealth() const override { return 10; }
};

class PlayerAttackTest : public ::testing::Test {
public:
    std::unique_ptr<Engine> engine;
    AudioClip clip;
    PlayerAttackSettings settings;
    Button* button = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<AnimationsController> animations = std::make_unique<AnimationsController>(nullptr);
    // Declared last, so it is destroyed before the settings, the animations and the engine whose
    // scene holds its button and source.
    std::unique_ptr<PlayerAttack> attack;

    void SetUp() override {
        // The layer names are shared static state. They go in first because GetMask below and
        // NameToLayer in Wall look layers up by name.
        LayerMask::SetLayers({"Default", "Ground", "Plant", "Character", "Boss"});
        settings.AttackStateData = {"Attack", kSwing};
        settings.AttackClip = &clip;
        settings.RayLength = 20;
        settings.AudioSourceVolume = 0.8f;
        // Character is left out on purpose: the defender cases rely on the ray passing through
        // that layer.
        settings.RayLayer.mask = LayerMask::GetMask({"Default", "Ground", "Plant", "Boss"});
        settings.Damage = 3;
        Build();
    }
    void TearDown() override {
        // The attack goes before the engine that owns the objects it was given, and the layer
        // table is cut back so these names don't reach later tests.
        attack.reset();
        engine.reset();
        LayerMask::SetLayers({"Default"});
    }
    // A fresh level, for the next case of a table.
    void Build() {
        // The old attack was built on the old scene's button, camera and source, so it goes first.
        // The settings, clip and animations carry over from one level to the next.
        attack.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        GameObject* eye = engine->scene().CreateGameObject("Camera");
        // Same height as Wall puts its boxes, so they sit on the camera's axis. With a ray length
        // of 20 the ray reaches about z = 15: a target at z 3 is 8 away, one at z 30 is 35 away
        // and out of reach.
        eye->transform().SetPosition({0, 1, -5});
        auto* camera = eye->AddComponent<Camera>();
        button = engine->scene().CreateGameObject("Hit")->AddComponent<Button>();
        source = engine->scene().CreateGameObject("Avatar")->AddComponent<AudioSource>();
        attack = std::make_unique<PlayerAttack>(settings, button, camera, *animations, source);
    }
    GameObject* Wall(float z, const char* layer) {
        GameObject* go = engine->scene().CreateGameObject("Wall");
        go->transform().SetPosition({0, 1, z});
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
        return go;
    }
    // A wall that can be hit: same box and position, plus a Target writing to the caller's list.
    // The list must outlive every later frame in which a hit could land.
    Target* Put(float z, std::vector<float>& hits, const char* layer = "Boss") {
        Target* target = Wall(z, layer)->AddComponent<Target>();
        target->hits = &hits;
        return target;
    }
    // Frames as the player runs them: the engine's, then the attack's tick.
    void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could turn 0.4 / 0.05
        // into 7 frames when the float quotient falls just under 8.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            engine->Step(kDt);
            attack->Tick();
            if (eachFrame) eachFrame();
        }
    }
    bool Shown() const { return button->gameObject().activeSelf(); }
    // Calls the button's handler directly, with no touch or hit test, so tests can also click
    // while the button is hidden.
    void Click() { button->OnPointerClick({}); }
};

using PlayerAttackInPlayTest = player_testing::PlantCareTest;

TEST_F(PlayerAttackTest, OneClickHitsOnceWhenTheSwingEndsWithTheDamageAsAFloatAndTheSound) {
    // No frame has run yet, so these values are what the source holds straight after the attack is
    // built on it.
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    std::vector<float> hits;
    Target* boss = Put(3, hits);
    AudioLog sounds;
    // One tick is needed before clicking: it casts the ray that finds the boss and shows the
    // button.
    Run(kDt);
    ASSERT_TRUE(Shown());
    ASSERT_EQ(attack->CurrentAttackable(), boss);

    Click();
    EXPECT_TRUE(attack->AttackInProcess());
    // Clicks after each of 8 frames, the last at 0.40 s. If a click restarted the swing, its end
    // would move to about 0.90 s and the hit expected by 0.55 s would be missing.
    Run(kSwing - 2 * kDt, [&] { Click(); });
    EXPECT_TRUE(hits.empty()) << "no hit before the swing ends";
    EXPECT_TRUE(sounds.Entries().empty());
    Run(3 * kDt);
    EXPECT_EQ(hits, std::vector<float>{3.0f}) << "the clicks during the swing add nothing";
    ASSERT_EQ(sounds.Entries().size(), 1u);
    EXPECT_EQ(sounds.Entries()[0].clip, &clip);
    EXPECT_FALSE(attack->AttackInProcess());

    Click();
    Run(kSwing + kDt);
    EXPECT_EQ(hits.size(), 2u) << "idle again after the hit";
}

// What the ray finds, and with it whether the button shows: it starts shown, so a wrong one shows at once.
TEST_F(PlayerAttackTest, TheButtonShowsInTheSameFrameExactlyWhileTheRayHoldsAnAttackableThatIsStillThere) {
    // `hits` is the list of the one the ray should hold, `others` of anything else put there.
    using Level = std::function<void(PlayerAttackTest&, std::vector<float>& hits, std::vector<float>& others)>;
    // One flag, held, drives three checks: the button's visibility, CurrentAttackable, and whether
    // a click leads to one hit or none.
    const struct Case {
        const char* what;
        Level level;
        bool held;
    } cases[] = {
        {"nothing in the ray", [](auto&, auto&, auto&) {}, false},
        {"a boss in the ray", [](auto& t, auto& hits, auto&) { t.Put(3, hits); }, true},
        {"a plant in the ray", [](auto& t, auto& hits, auto&) { t.Put(3, hits, "Plant"); }, true},
        {"a hired defender, on a layer the ray passes", [](auto& t, auto&, auto& others) { t.Put(3, others, "Character"); },
         false},
        {"a boss behind a defender", [](auto& t, auto& hits, auto& others) {
             t.Put(2, others, "Character");
             t.Put(4, hits);
         }, true},
        {"a boss behind a wall", [](auto& t, auto& hits, auto&) { t.Wall(2, "Ground"); t.Put(4, hits); }, false},
        {"a boss beyond the ray's length", [](auto& t, auto& hits, auto&) { t.Put(30, hits); }, false},
        {"a dead boss", [](auto& t, auto& hits, auto&) { t.Put(3, hits)->dead = true; }, false},
        {"a plant back in its pool",
         [](auto& t, auto& hits, auto&) { t.Put(3, hits, "Plant")->gameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        Build();
        std::vector<float> hits, others;
        c.level(*this, hits, others);
        button->gameObject().SetActive(true);
        // A single frame has to be enough to hide the button again in the cases where nothing is
        // held.
        Run(kDt);
        EXPECT_EQ(Shown(), c.held) << c.what;
        EXPECT_EQ(attack->CurrentAttackable() != nullptr, c.held) << c.what;
        // Clicked even when nothing is held, to show that such a click deals no damage later.
        Click();
        Run(kSwing + kDt);
        EXPECT_EQ(hits.size(), c.held ? 1u : 0u) << c.what;
        EXPECT_TRUE(others.empty()) << c.what;
    }
}

// What happens to the target between the click and the hit.
TEST_F(PlayerAttackTest, TheHitLandsOnTheAttackableInTheRayAtTheEndOrOnTheOneHeldWhileItIsStillThere) {
    using Meanwhile = std::function<void(PlayerAttackTest&, Target*, std::vector<float>&)>;
    // first and other are the damage lists expected for the target clicked on and for a newcomer.
    // Moving the target to x = 5 clears the ray, as its box is 2 wide, yet it still takes the 3; a
    // newcomer in front takes the hit instead.
    const struct Case {
        const char* what;
        Meanwhile meanwhile;
        std::vector<float> first, other;
        bool shownDuring;
    } cases[] = {
        {"it stays", [](auto&, auto*, auto&) {}, {3}, {}, true},
        {"it leaves the ray", [](auto&, Target* t, auto&) { t->transform().SetPosition({5, 1, 3}); }, {3}, {}, true},
        {"another comes into the ray in front", [](auto& test, auto*, auto& other) { test.Put(2, other, "Plant"); },
         {}, {3}, true},
        {"it is freed", [](auto& test, Target* t, auto&) { test.engine->scene().Destroy(&t->gameObject()); }, {}, {},
         false},
        {"it goes back to its pool", [](auto&, Target* t, auto&) { t->gameObject().SetActive(false); }, {}, {},
         false},
        {"it dies", [](auto&, Target* t, auto&) { t->dead = true; }, {}, {}, false},
    };
    for (const Case& c : cases) {
        Build();
        std::vector<float> first, other;
        Target* target = Put(3, first);
        Run(kDt);
        Click();
        // The change comes mid-swing, after 5 frames (0.25 s). Three more bring it to 0.40 s while
        // visibility is watched, and the last three pass the end at 0.55 s.
        Run(kSwing / 2);
        c.meanwhile(*this, target, other);
        bool shownThroughout = true;
        // Turns false if the button is hidden on at least one of these frames, so a false
        // expectation doesn't demand that it be hidden on all of them.
        Run(kSwing / 2 - 2 * kDt, [&] { shownThroughout = shownThroughout && Shown(); });
        EXPECT_EQ(shownThroughout, c.shownDuring) << c.what;
        Run(3 * kDt);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(other, c.other) << c.what;
        // The swing must finish even when nobody was left to hit, or the player could not attack
        // again.
        EXPECT_FALSE(attack->AttackInProcess()) << c.what;
    }
}

TEST_F(PlayerAttackTest, ASwingOutlivedByTheAttackEndsQuietly) {
    std::vector<float> hits;
    Put(3, hits);
    Run(kDt);
    Click();
    attack.reset();
    // Steps the engine directly because Run would tick the attack that was just destroyed. Twenty
    // frames are 1 s, twice the swing, so anything still pending has time to fire.
    for (int i = 0; i < 20; ++i) engine->Step(kDt);
    EXPECT_TRUE(hits.empty());
}

// The game's own content: the avatar's ray takes plants and the boss, and passes the player's own hired
// defenders (which stand round the boss and would take the hits meant for it), the bots and the avatar.
TEST_F(PlayerAttackInPlayTest, TheAuthoredRayTakesPlantsAndTheBossAndPassesDefendersBotsAndTheAvatar) {
    // Taken from the game's own player data rather than this file's settings, so a change to the
    // authored mask shows up here.
    const int mask = Resources::Load<PlayerData>("Data/Player/PlayerData")->PlayerAttackSettings.RayLayer.mask;
    const struct Case {
        const char* object;
        bool hit;
    } cases[] = {
        {"Templates/Plants/PlantSeed", true},    {"Templates/Boss/Boss", true},
        {"Templates/Defenders/Defender", false}, {"Templates/Bots/BotObject", false},
        {"Templates/Player/PlayerObject", false},
    };
    for (const Case& c : cases) {
        const Template* made = Resources::LoadTemplate(c.object);
        ASSERT_NE(made, nullptr) << c.object;
        // Built but never woken: only its layer is read.
        GameObject* object = made->Build(engine->scene(), nullptr);
        // A layer is a bit index into the mask: an object on layer 3 is hit when bit value 8 is
        // set.
        EXPECT_EQ((mask & (1 << object->layer())) != 0, c.hit)
            << c.object << " on " << LayerMask::LayerToName(object->layer());
    }
}

TEST_F(PlayerAttackInPlayTest, APlantWhereTheCameraLooksTakesTheHitFromTheHudsButton) {
    RunFor(0.5f);
    Button* hit = hud->AttackButton();
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->gameObject().activeSelf()) << "nothing to hit yet";
    // Where the camera's view meets the ground.
    const Transform& eye = Camera::main()->transform();
    const float ground = player->PlayerTransform()->position().y;
    const Vector3 view = eye.forward().Normalized();
    // The view must point downwards, otherwise the division below gives a point behind the camera
    // or divides by zero.
    ASSERT_LT(view.y, 0);
    // Height difference over view.y is the distance along the view to the ground: an eye 2 above
    // it with view.y = -0.5 gives -2 / -0.5 = 4.
    game::PlantSeedBase* plant = PlantCarrot(eye.position() + view * ((ground - eye.position().y) / view.y), 15);
    Step();
    ASSERT_TRUE(hit->gameObject().activeSelf());
    const float health = plant->GetCurrentHealth();
    // Duration and damage are read from the same data the game uses, so retuning them doesn't
    // break the expected numbers.
    const auto& attack = Resources::Load<PlayerData>("Data/Player/PlayerData")->PlayerAttackSettings;
    hit->OnPointerClick({});
    // Its health is its grow time, which goes on growing a second a second.
    const float before = attack.AttackStateData.StateDuration - 0.1f;
    // Stops 0.1 s before the swing ends; the later 0.2 s crosses it. With a duration of 0.5 and
    // damage of 3, health would be up 0.4 here and then down 2.4 from the start (0.6 grown, 3
    // lost).
    RunFor(before);
    EXPECT_NEAR(plant->GetCurrentHealth(), health + before, 0.05f) << "no hit before the swing ends";
    RunFor(0.2f);
    EXPECT_NEAR(plant->GetCurrentHealth(), health + before + 0.2f - attack.Damage, 0.05f);
}

} // namespace
