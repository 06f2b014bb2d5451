/*
 * Checks how a camera maps between world and screen, which camera counts as the main one, and how
 * a follow rig places a camera relative to its target. The tests build objects in the fixture's
 * scene and, where movement matters, drive whole frames through the engine's Step, since the rig
 * acts as part of a frame. Expected poses are worked out from the target's transform after the
 * step and compared within small tolerances.
 */
#include "engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Projection depends on the screen's shape, so the size is pinned: 16:9, with its centre at
    // (640, 360).
    void SetUp() override { Screen::SetSize(1280, 720); }
    Engine engine;
    // Bound to the engine's own scene, so it must stay declared after engine.
    Scene& scene = engine.scene();

    // Places the object before adding the camera, so the component finds its pose already set.
    Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler) {
        GameObject* go = scene.CreateGameObject(name);
        go->transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }
};

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Turns its object in LateUpdate, as the player's controller turns the camera target.
struct LateTurner : Component {
    void LateUpdate() override { transform().Rotate({0, 10, 0}); }
};

} // namespace

TEST_F(CameraTest, ProjectionFollowsTheLensWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera("cam", Vector3::zero(), Vector3::zero());
    cam->fieldOfView = 90; // tan(45) = 1: a point at depth d reaches the top edge at height d
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // At depth d the view reaches d up and down and d * 16/9 to the sides. For (0, -1, 2) the
    // height is -1/2 of the half view, so y is 360 - 180 = 180. The third screen value is the
    // depth.
    const Case cases[] = {
        {{0, 0, 5}, {640, 360, 5}},
        {{0, 1, 1}, {640, 720, 1}},
        {{0, -1, 2}, {640, 180, 2}},
        {{16.0f / 9, 0, 1}, {1280, 360, 1}},
        {{-16.0f / 9, -1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f, "world to screen");
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ScreenRaysHitTheGroundWhereTheScreenShowsIt) {
    Camera* cam = MakeCamera("cam", {2, 6, -10}, {25, 30, 0});
    const Vector2 points[] = {{640, 360}, {0, 0}, {1280, 0}, {200, 300}, {1100, 120}};
    for (Vector2 p : points) {
        Ray ray = cam->ScreenPointToRay(p);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam->position(), cam->forward()), cam->nearClipPlane, 1e-4f)
            << "rays start on the near plane";
        // Also guards the division below: a ray level with the ground would never meet it.
        ASSERT_LT(ray.direction.y, 0) << "the lower half of this view looks down";
        // Solves origin.y + t * direction.y = 0 for t. From a height of 5 with direction.y at
        // -0.5, t is 10.
        Vector3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y); // ground plane y = 0
        Vector3 back = cam->WorldToScreenPoint(hit);
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
        // The depth is measured along the camera's forward axis, not along the ray, so it is
        // shorter than the distance for points off the centre.
        EXPECT_NEAR(back.z, Vector3::Dot(hit - cam->position(), cam->forward()), 1e-3f);
    }
    ExpectNear(cam->ScreenPointToRay({640, 360}).direction, cam->forward(), 1e-5f, "the centre looks forward");
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMainOfTheRunningEngine) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The three cameras made first are each ruled out for a different reason, so creation order
    // alone would give a wrong answer here.
    MakeCamera("minimap", {}, {})->isMain = false;
    MakeCamera("disabled", {}, {})->SetEnabled(false);
    Camera* hidden = MakeCamera("hidden", {}, {});
    hidden->gameObject().SetActive(false);
    Camera* first = MakeCamera("first", {}, {});
    Camera* second = MakeCamera("second", {}, {});
    EXPECT_EQ(Camera::main(), first);

    {
        // Constructing a second engine makes it the running one; when it goes out of scope the
        // fixture's engine takes over again.
        Engine other;
        EXPECT_EQ(Camera::main(), nullptr) << "another engine has cameras of its own";
        Camera* own = other.scene().CreateGameObject("own")->AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), own);
    }
    EXPECT_EQ(Camera::main(), first);

    scene.Destroy(&first->gameObject());
    EXPECT_EQ(Camera::main(), second) << "a destroyed camera stops counting at once";
    // Being inactive does not cost a camera its place in the order, so hidden comes before second.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), hidden) << "back in view, it woke before the others";
}

TEST_F(CameraTest, RigSnapsThenTrailsAMovingTargetAndSettlesOnItsOffset) {
    GameObject* player = scene.CreateGameObject("player");
    player->transform().SetEulerAngles({0, 90, 0}); // facing +x
    Camera* cam = MakeCamera("cam", {}, {});
    auto* rig = cam->gameObject().AddComponent<FollowCamera>();
    rig->distance = 4;
    rig->shoulderOffset = {0.5f, 0, 0};
    rig->height = 1;
    rig->positionDamping = 0.2f;
    rig->rotationDamping = 0.1f;
    rig->SetTarget(&player->transform());
    // Worked out afresh on each call because the target moves. The height is added along world up,
    // while the shoulder offset and the distance turn with the target.
    auto goal = [&] {
        const Transform& t = player->transform();
        return t.position() + Vector3{0, 1, 0} + t.rotation() * Vector3{0.5f, 0, -4};
    };

    // The camera starts at the origin, more than 4 units from its goal. Damping from there would
    // leave it well short after one frame.
    engine.Step(1.0f / 60);
    // Behind a target facing +x is -x; its right is -z.
    ExpectNear(cam->position(), Vector3{-4, 1, -0.5f}, 1e-5f, "the first frame snaps");

    float lag = 0;
    // One second of movement at 2 units per second, turning 30 degrees in total. The lag is taken
    // after the step, against the pose the rig has just followed.
    for (int i = 0; i < 60; ++i) {
        player->transform().Translate({2.0f / 60, 0, 0});
        player->transform().RotateWorld({0, 0.5f, 0});
        engine.Step(1.0f / 60);
        lag = Vector3::Distance(cam->position(), goal());
    }
    EXPECT_GT(lag, 0.1f) << "damping trails a moving target";
    // Three seconds at rest is 15 times the position damping, enough for the remaining gap to fall
    // below the tolerance.
    for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60);
    ExpectNear(cam->position(), goal(), 1e-3f, "settled on the offset");
    EXPECT_LT(Quaternion::Angle(cam->transform().rotation(), player->transform().rotation()), 0.1f);
    ExpectNear(cam->forward(), player->transform().forward(), 1e-3f, "looks where the target looks");
}

TEST_F(CameraTest, RigMovesTheMainCameraAfterEveryLateUpdate) {
    Camera* main = MakeCamera("main", {}, {});
    GameObject* rigObject = scene.CreateGameObject("rig");
    auto* rig = rigObject->AddComponent<FollowCamera>();
    // Without damping the camera must match its goal in the same frame, so a late or early move
    // cannot hide behind a lag.
    rig->positionDamping = 0;
    rig->distance = 3;
    // Created after the rig, so its LateUpdate also runs after anything the rig could do in LateUpdate.
    GameObject* pivot = scene.CreateGameObject("pivot");
    pivot->transform().SetPosition({5, 2, 0});
    pivot->AddComponent<LateTurner>();
    rig->SetTarget(&pivot->transform());

    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(1.0f / 60);
        Quaternion turned = pivot->transform().rotation();
        // The pivot turns 10 degrees per frame, so a camera moved before that turn would be 10
        // degrees off, far outside this tolerance.
        EXPECT_LT(Quaternion::Angle(main->transform().rotation(), turned), 1e-3f) << "frame " << frame;
        ExpectNear(main->position(), Vector3{5, 2, 0} + turned * Vector3{0, 0, -3}, 1e-4f, "behind the pivot");
    }
    EXPECT_EQ(rigObject->transform().position(), Vector3::zero()) << "a rig without a camera moves the main one";
}
