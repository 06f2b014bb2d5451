/*
 * Checks the data side of the presentation components: which material a renderer uses, how long an
 * effect counts as playing, and how fields arrive from JSON content. Content tests write files
 * into a temporary folder, load them and read the fields back from instantiated templates, or look
 * for the message a bad value must give. Values set from code are checked when the object becomes
 * active, so those tests fill in the fields while it is inactive.
 */
#include "engine/Engine.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

using namespace engine;

// A renderer draws its own copy of the material if it has one, else the shared one, else a
// default. Asking for material() is what makes the copy, so code that only wants to read should
// use activeMaterial().
TEST(MaterialTest, OwnCopiesLeaveTheSharedMaterialAlone) {
    Engine engine;
    Material shared;
    shared.color = Color::red();
    auto* a = engine.scene().CreateGameObject("a")->AddComponent<MeshRenderer>();
    auto* b = engine.scene().CreateGameObject("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    EXPECT_FALSE(a->hasOwnMaterial());

    // The first call copies the shared material, and the colour is then changed in that copy
    // alone.
    a->material().color = Color::blue();
    EXPECT_EQ(&a->material(), &a->material()) << "one copy, made once";
    EXPECT_EQ(shared.color, Color::red());
    // Having a copy does not change what sharedMaterial() reports; only activeMaterial() switches
    // over.
    EXPECT_EQ(a->sharedMaterial(), &shared);
    EXPECT_EQ(a->activeMaterial().color, Color::blue());
    EXPECT_EQ(&b->activeMaterial(), &shared) << "the other renderer still draws the shared material";

    // Even setting the same pointer again counts as a new assignment and throws the blue copy
    // away.
    a->SetSharedMaterial(&shared);
    EXPECT_EQ(&a->activeMaterial(), &shared) << "a new shared material drops the copy";

    auto* line = engine.scene().CreateGameObject("line")->AddComponent<LineRenderer>();
    line->SetSharedMaterial(&shared);
    // The three additions reach 6 only if each call returns the same copy. A fresh copy per call
    // would end at 2.
    for (int i = 0; i < 3; ++i) line->material().mainTextureOffset.x += 2.0f;
    EXPECT_EQ(line->activeMaterial().mainTextureOffset, (Vector2{6, 0}));
    EXPECT_EQ(shared.mainTextureOffset, Vector2::zero());
    EXPECT_EQ(line->activeMaterial().color, Color::red()) << "the copy starts as the shared material";

    auto* bare = engine.scene().CreateGameObject("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(&bare->activeMaterial(), &Renderer::DefaultMaterial());
    // With no shared material set, the copy is made from the default one, which is white.
    EXPECT_EQ(bare->material().color, Color::white());
}

// An effect that does not loop counts as playing for its duration plus the life of its last
// particles, here 1 + 0.5 = 1.5 seconds.
TEST(ParticleSystemTest, PlaysForItsDurationAndParticleLifeOrUntilStopped) {
    Engine engine;
    GameObject* go = engine.scene().CreateGameObject("fx");
    // Deactivated before the component is added, so the fields below are in place when the effect
    // first wakes.
    go->SetActive(false);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = 1;
    fx->startLifetime = 0.5f;
    fx->Play();
    EXPECT_FALSE(fx->isPlaying()) << "an inactive effect does not play";

    go->SetActive(true);
    EXPECT_TRUE(fx->isPlaying()) << "plays when its object becomes active";
    // Fourteen steps reach 1.4 seconds: past the duration of 1, but short of 1.5.
    for (int i = 0; i < 14; ++i) engine.Step(0.1f);
    EXPECT_TRUE(fx->isPlaying()) << "the last particles still live";
    EXPECT_NEAR(fx->time(), 1.4f, 1e-4f);
    fx->Play();
    EXPECT_NEAR(fx->time(), 1.4f, 1e-4f) << "playing again while playing does not restart";
    // Brings the total to 1.51. A step of exactly 0.1 would land on the limit itself, where float
    // rounding could decide the result.
    engine.Step(0.11f);
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    EXPECT_TRUE(fx->isPlaying()) << "a finished effect starts over";
    EXPECT_EQ(fx->time(), 0.0f);

    fx->looping = true;
    // Three seconds is twice the span after which the same effect ended when it was not looping.
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_TRUE(fx->isPlaying());
    // Unlike running out, Stop takes effect without a step and does not wait for living particles.
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    go->SetActive(false);
    EXPECT_FALSE(fx->isPlaying()) << "deactivation ends the effect";
}

TEST(PresentationContentTest, EveryComponentLoadsItsFieldsFromContent) {
    testing_support::ContentFolder content;
    // Content refers to this file as Materials/Row, by its path in the folder without the
    // extension.
    content.Write("Materials/Row.json", R"({"$type": "Material", "color": "#ff0000", "mainTexture": "Textures/row.png",
        "mainTextureScale": [2, 1]})");
    // The target "#pivot" names the child by its id, which differs from its object name "Pivot"
    // only in case. Both isMain and playOnAwake are turned off here so that the checks below see
    // values other than the usual ones.
    content.Write("Templates/Props.json", R"({"$template": {"name": "Props", "components": [
        {"type": "MeshRenderer", "mesh": "Capsule", "material": "Materials/Row"},
        {"type": "Outline", "color": [1, 1, 0], "width": 4, "mode": "VisibleOnly"},
        {"type": "LineRenderer", "width": 0.5, "textureMode": "Tile", "positions": [[0, 0, 0], [1, 0, 2]]},
        {"type": "WorldText", "text": "Bob", "size": 0.3, "alignment": "Left"},
        {"type": "ParticleSystem", "looping": false, "playOnAwake": false, "burstCount": 12, "startColor": "#00ff00"},
        {"type": "Camera", "fieldOfView": 50, "isMain": false},
        {"type": "FollowCamera", "target": "#pivot", "distance": 6, "shoulderOffset": [0.5, -0.2, 0]}],
        "children": [{"name": "Pivot", "id": "pivot"}]}})");
    ASSERT_TRUE(content.Load()) << content.ErrorText();
    Engine engine;
    const Template* t = Resources::LoadTemplate("Templates/Props");
    ASSERT_NE(t, nullptr);
    // Two instances are needed to tell what is shared between them, such as the material, from
    // what belongs to one of them, such as the pivot.
    GameObject* a = engine.scene().Instantiate(*t);
    GameObject* b = engine.scene().Instantiate(*t);

    auto* mesh = a->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, PrimitiveMesh::Capsule);
    ASSERT_NE(mesh->sharedMaterial(), nullptr);
    EXPECT_EQ(mesh->sharedMaterial(), b->GetComponent<MeshRenderer>()->sharedMaterial()) << "one shared asset";
    EXPECT_EQ(mesh->sharedMaterial()->color, Color::red());
    EXPECT_EQ(mesh->sharedMaterial()->mainTextureScale, (Vector2{2, 1}));
    EXPECT_EQ(a->GetComponent<Outline>()->mode, OutlineMode::VisibleOnly);
    EXPECT_EQ(a->GetComponent<Outline>()->width, 4.0f);
    auto* line = a->GetComponent<LineRenderer>();
    EXPECT_EQ(line->textureMode, LineTextureMode::Tile);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 0, 2}));
    EXPECT_EQ(a->GetComponent<WorldText>()->text, "Bob");
    EXPECT_EQ(a->GetComponent<WorldText>()->alignment, WorldTextAlignment::Left);
    auto* fx = a->GetComponent<ParticleSystem>();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->burstCount, 12);
    EXPECT_EQ(fx->startColor, Color::green());
    EXPECT_EQ(a->GetComponent<Camera>()->fieldOfView, 50.0f);
    // Holds only if isMain was read as false, as both instances carry an active camera.
    EXPECT_EQ(Camera::main(), nullptr);
    auto* rig = a->GetComponent<FollowCamera>();
    // The reference must resolve to the pivot inside this instance. Pointing at the template's
    // child, or at the one in b, would make the rig follow the wrong object.
    EXPECT_EQ(rig->target.Get(), a->transform().Find("Pivot"));
    EXPECT_EQ(rig->shoulderOffset, (Vector3{0.5f, -0.2f, 0}));
}

// A bad enum name makes the whole load fail, and the message lists the names that would have been
// accepted.
TEST(PresentationContentTest, BrokenValuesAreReported) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Teapot"})",
         "mesh: expected one of Box, Sphere, Cylinder, Capsule, Cone, Plane"},
        {R"({"type": "Outline", "mode": "Glow"})", "mode: expected one of All, VisibleOnly, HiddenOnly"},
        {R"({"type": "LineRenderer", "textureMode": "Wrap"})", "textureMode: expected one of Stretch, Tile"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the files and messages of one out of the next.
        testing_support::ContentFolder content;
        // The pieces join into one document: the closing text ends the component list, the
        // template and the outer object.
        content.Write("Templates/Bad.json", std::string(R"({"$template": {"name": "Bad", "components": [)") +
                                                c.component + "]}}");
        EXPECT_FALSE(content.Load()) << c.component;
        EXPECT_NE(content.ErrorText().find(c.expected), std::string::npos) << content.ErrorText();
    }
}

TEST(PresentationContentTest, ABrokenLensOrDampingFallsBackWithAnErrorLine) {
    Engine engine;
    LogCapture log;
    struct Case {
        float fov, nearPlane, farPlane;
        const char* error;
    };
    // The first two rows break only the field of view and the last two only the clip planes, so
    // each message can be tied to one cause.
    const Case cases[] = {
        {0, 0.3f, 1000, "field of view 0.000000 is outside 0..180 degrees; using 60"},
        {200, 0.3f, 1000, "field of view 200.000000 is outside"},
        {60, 0, 1000, "are not 0 < near < far; using 0.3..1000"},
        {60, 5, 2, "are not 0 < near < far"},
    };
    for (const Case& c : cases) {
        // Drops earlier lines, so a message from the previous case cannot satisfy this one.
        log.Clear();
        GameObject* go = engine.scene().CreateGameObject("lens");
        go->SetActive(false);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = c.fov;
        cam->nearClipPlane = c.nearPlane;
        cam->farClipPlane = c.farPlane;
        // Activation is when the lens is checked, so the values set above must be in place before
        // it.
        go->SetActive(true);
        EXPECT_TRUE(log.ContainsError(c.error)) << c.error;
        // A valid angle is kept as given; 0 and 200 are replaced by 60. The rows with broken
        // planes also show that repairing those leaves the angle alone.
        EXPECT_EQ(cam->fieldOfView, c.fov > 0 && c.fov < 180 ? c.fov : 60.0f);
        EXPECT_LT(cam->nearClipPlane, cam->farClipPlane);
        EXPECT_GT(cam->nearClipPlane, 0);
    }

    log.Clear();
    GameObject* go = engine.scene().CreateGameObject("rig");
    go->SetActive(false);
    auto* rig = go->AddComponent<FollowCamera>();
    rig->positionDamping = -1;
    go->SetActive(true);
    EXPECT_TRUE(log.ContainsError("FollowCamera 'rig': positionDamping -1.000000 is not a time of 0 or more; using 0"));
    EXPECT_EQ(rig->positionDamping, 0.0f);
}
