/*
 * Checks the life of objects and components in a scene: the order of their hooks, deferred
 * destruction, activation, parenting, lookup and scene loads. Recording components append their
 * hooks to one global list, and a test clears that list, triggers something or steps a frame, then
 * compares the list with the expected sequence. Because creation itself fires hooks, the list has
 * to be cleared after the setup when only the frame is of interest.
 */
#include "engine/Engine.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Global, so that components in different objects and engines write into one sequence and their
// relative order can be compared.
std::vector<std::string> g_calls;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Component {
public:
    std::string Tag(const char* hook) const { return gameObject().name() + "." + hook; }
    void Awake() override { g_calls.push_back(Tag("Awake")); }
    void OnEnable() override { g_calls.push_back(Tag("OnEnable")); }
    void OnDisable() override { g_calls.push_back(Tag("OnDisable")); }
    void Start() override { g_calls.push_back(Tag("Start")); }
    void Update() override { g_calls.push_back(Tag("Update")); }
    void FixedUpdate() override { g_calls.push_back(Tag("FixedUpdate")); }
    void LateUpdate() override { g_calls.push_back(Tag("LateUpdate")); }
    void OnDestroy() override { g_calls.push_back(Tag("OnDestroy")); }
};

class SceneTest : public ::testing::Test {
protected:
    // The list outlives a test, so anything recorded by an earlier one is dropped here.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
    Scene& scene = engine.scene();
};

} // namespace

// Adding a component to an active object wakes and enables it at once. Start waits for the next
// frame, and runs there after the fixed steps, which is why the first frame has no FixedUpdate.
TEST_F(SceneTest, HooksRunInTheFrameOrder) {
    GameObject* a = scene.CreateGameObject("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();

    engine.Step(0.02f); // exactly one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}))
        << "FixedUpdate waits for Start";
    g_calls.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();

    scene.Destroy(a);
    EXPECT_TRUE(g_calls.empty()) << "destroy is deferred to the end of the frame";
    // A step of no time still runs the end of the frame, where the deferred destroy is carried
    // out.
    engine.Step(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// Destruction has two stages: the request makes the handles read as null, and the end of the frame
// runs the closing hooks and frees the memory.
TEST_F(SceneTest, DestroyedObjectsGoDeadAtOnceAndAreFreedAtTheEndOfTheFrame) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* child = scene.CreateGameObject("child", &a->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<GameObject> ra(a);
    // Refers to a component on the child, so it shows that the mark reaches down the hierarchy and
    // from objects to their components.
    Ref<Recorder> rr(rec);
    ASSERT_TRUE(ra && rr);

    scene.Destroy(a);
    EXPECT_FALSE(ra) << "handles go null when the destroy is asked";
    EXPECT_FALSE(rr) << "children go with their parent";
    EXPECT_EQ(scene.ObjectCount(), 2u) << "memory stays until the frame ends";
    g_calls.clear();
    engine.Step(1.0f / 90);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}))
        << "a destroyed object gets no Update in its last frame";
}

// A component under an inactive parent gets no hooks when it is added. They are made up for when
// the whole chain above it becomes active.
TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivated) {
    GameObject* parent = scene.CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    // A second round trip gives only the disable and enable pair, as waking happens once in a
    // component's life.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake runs once";
}

TEST_F(SceneTest, ComponentsAddedDuringAPassWaitForTheNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without the flag, a further object would be spawned in the second frame and its
            // hooks would mix into the expected list.
            if (done) return;
            done = true;
            gameObject().scene().CreateGameObject("late")->AddComponent<Recorder>();
        }
    };
    scene.CreateGameObject("s")->AddComponent<Spawner>();
    engine.Step(0.01f);
    // Waking happens inside AddComponent, in the middle of the Update pass. Start, Update and even
    // the LateUpdate pass still to come in this frame leave the newcomer out.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    engine.Step(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, TransformsKeepOrMoveTheirWorldPlacementWhenReparented) {
    GameObject* p = scene.CreateGameObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = scene.CreateGameObject("c");
    c->transform().SetPosition({10, 0, 1});

    // Keeping the world placement means new local values: the parent's scale of 2 turns the local
    // scale into 0.5, and the local position becomes (-0.5, 0, 0) in the turned and scaled parent.
    c->transform().SetParent(&p->transform(), true);
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, 1, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 0.5f, 1e-5);

    GameObject* d = scene.CreateGameObject("d");
    d->transform().SetLocalPosition({0, 0, 1});
    // Here the local values stay and the world placement moves. (0, 0, 1) is scaled to (0, 0, 2),
    // turned to (2, 0, 0) and added to the parent's 10.
    d->transform().SetParent(&p->transform(), false);
    Vector3 dw = d->transform().position(); // forward of a parent turned to +x, scaled by 2
    EXPECT_NEAR(dw.x, 12, 1e-4);
    EXPECT_NEAR(dw.z, 0, 1e-4);
    EXPECT_EQ(p->transform().childCount(), 2);
    // Children are kept in the order they were attached: c first, then d.
    EXPECT_EQ(p->transform().GetChild(1), &d->transform());
}

// The recorder in a1 is deeper than the one in b but comes first, as the branch under a is
// finished before b is visited. A search level by level would find b first.
TEST_F(SceneTest, ComponentLookupInChildrenIsPreOrderAndSkipsInactiveUnlessAsked) {
    GameObject* root = scene.CreateGameObject("root");
    GameObject* a = scene.CreateGameObject("a", &root->transform());
    GameObject* a1 = scene.CreateGameObject("a1", &a->transform());
    GameObject* b = scene.CreateGameObject("b", &root->transform());
    auto* r1 = a1->AddComponent<Recorder>();
    auto* r2 = b->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r1);
    // This hides a1 as well, though a1 itself was not switched off.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r2);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r1, r2}));
}

TEST_F(SceneTest, SceneLoadsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    // The position in this list is the build index, so index 1 below means "Two".
    engine.SetSceneList({"One", "Two"});
    // Stands for real scene content: it leaves one object named after the scene, which tells later
    // which loads have run.
    engine.SetSceneLoader([](Scene& s, const std::string& name) {
        s.CreateGameObject("from " + name);
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("One"));
    GameObject* kept = scene.CreateGameObject("kept");
    scene.DontDestroyOnLoad(kept);
    // A handle rather than a lookup by name, so the check is that this very object survived and
    // not one like it.
    Ref<GameObject> keptRef(kept);

    EXPECT_TRUE(engine.RequestSceneLoad(1));
    EXPECT_EQ(scene.name(), "One") << "the load waits for the end of the frame";
    engine.Step(0.01f);
    EXPECT_EQ(scene.name(), "Two");
    EXPECT_EQ(scene.buildIndex(), 1);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(scene.Find("from One"), nullptr);
    EXPECT_NE(scene.Find("from Two"), nullptr);
    // A name that is not in the scene list is refused when asked for, with no frame needed.
    EXPECT_FALSE(engine.RequestSceneLoad("Three"));
}

TEST_F(SceneTest, AChildGivenToADestroyedObjectGoesWithIt) {
    GameObject* parent = scene.CreateGameObject("p");
    scene.Destroy(parent);
    // The parent is already marked for destruction but still in memory. The new child does not
    // take over that mark, so it runs as usual until the end of the frame, when the parent is
    // removed with what hangs below it.
    GameObject* late = scene.CreateGameObject("late", &parent->transform());
    late->AddComponent<Recorder>();
    Ref<GameObject> lateRef(late);
    g_calls.clear();
    engine.Step(0.01f);
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate", "late.OnDisable",
                                                 "late.OnDestroy"}))
        << "it lives out its frame, then goes with its parent";
}

// A pass sees changes made during it as a walk of every component in creation order would: a later
// component switched on joins this pass, an earlier one waits for the next, one switched off or destroyed
// gets no further hook, and one that leaves and comes back within the pass is not called twice.
TEST_F(SceneTest, APassFollowsChangesMadeDuringIt) {
    struct Actor : Recorder {
        std::function<void()> act;
        void Update() override {
            Recorder::Update();
            // The action is moved out before it is called, so it runs once, and the code being run
            // no longer sits in a member that the action might change.
            if (auto a = std::exchange(act, nullptr)) a();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Actor& first, Actor& second, Actor& third)> arrange;
        std::vector<std::string> frame;
    };
    // Each row sets up three started actors, a, b and c, and lists the hooks of the next frame.
    // Destroying b shows a difference from disabling it: its OnDisable comes after c.Update,
    // because teardown waits for the end of the frame.
    const std::vector<Case> cases = {
        {"a later one switched on joins this pass",
         [](Actor& a, Actor&, Actor& c) {
             c.SetEnabled(false);
             a.act = [&c] { c.SetEnabled(true); };
         },
         {"a.Update", "c.OnEnable", "b.Update", "c.Update"}},
        {"an earlier one switched on waits",
         [](Actor& a, Actor&, Actor& c) {
             a.SetEnabled(false);
             c.act = [&a] { a.SetEnabled(true); };
         },
         {"b.Update", "c.Update", "a.OnEnable"}},
        {"a later one switched off is skipped",
         [](Actor& a, Actor& b, Actor&) { a.act = [&b] { b.SetEnabled(false); }; },
         {"a.Update", "b.OnDisable", "c.Update"}},
        {"a later object deactivated is skipped",
         [](Actor& a, Actor& b, Actor&) { a.act = [&b] { b.gameObject().SetActive(false); }; },
         {"a.Update", "b.OnDisable", "c.Update"}},
        {"a later one destroyed is skipped",
         [](Actor& a, Actor& b, Actor&) { a.act = [&b] { Destroy(&b.gameObject()); }; },
         {"a.Update", "c.Update", "b.OnDisable", "b.OnDestroy"}},
        {"off and on again within the pass runs once",
         [](Actor&, Actor& b, Actor&) {
             b.act = [&b] {
                 b.SetEnabled(false);
                 b.SetEnabled(true);
             };
         },
         {"a.Update", "b.Update", "b.OnDisable", "b.OnEnable", "c.Update"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // An engine per case, so that actors disabled or destroyed by one row do not carry over.
        Engine fresh;
        Actor* actors[3];
        // Created in the order a, b, c, which is the order of the pass and what earlier and later
        // mean in the table.
        for (int i = 0; i < 3; ++i)
            actors[i] = fresh.scene().CreateGameObject(std::string(1, char('a' + i)))->AddComponent<Actor>();
        fresh.Step(0.01f); // started
        test.arrange(*actors[0], *actors[1], *actors[2]);
        // Comes after arrange, which may itself switch an actor off and so record an OnDisable
        // that is not part of the frame.
        g_calls.clear();
        fresh.Step(0.01f);
        // Only the Update pass is under test here.
        std::erase_if(g_calls,
                      [](const std::string& c) { return c.ends_with("FixedUpdate") || c.ends_with("LateUpdate"); });
        EXPECT_EQ(g_calls, test.frame);
    }
}

// A pass calls only the types that override its hook, whoever names the override (a base or the type,
// privately or not); a component made outside AddComponent still gets every hook it has.
TEST_F(SceneTest, PassesCallTheHooksATypeOverrides) {
    struct Base : Component {
        void Update() override { g_calls.push_back("base.Update"); }
    };
    // Names no override of its own, so the pass has to be found through its base.
    struct Derived : Base {};
    class Private : public Component {
        void LateUpdate() override { g_calls.push_back("private.LateUpdate"); }
    };
    struct Loose : Component {
        void FixedUpdate() override { g_calls.push_back("loose.FixedUpdate"); }
    };
    // The set of passes is worked out from the type at compile time, as a mask in which plain
    // Component has no bit set.
    static_assert(PassesOf<Derived>() == passes::kUpdate);
    static_assert(PassesOf<Private>() == passes::kLateUpdate);
    static_assert(PassesOf<Component>() == 0);
    GameObject* go = scene.CreateGameObject("o");
    go->AddComponent<Derived>();
    go->AddComponent<Private>();
    // Goes around AddComponent and its knowledge of the concrete type, yet its FixedUpdate must
    // not be lost.
    go->AttachUnawake(std::make_unique<Loose>());
    // Gets the components started, since FixedUpdate is held back until then.
    engine.Step(0.02f);
    g_calls.clear();
    engine.Step(0.02f);
    // The order follows the passes and not creation: Loose was attached last, but its FixedUpdate
    // comes first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"loose.FixedUpdate", "base.Update", "private.LateUpdate"}));
}
