// The guide line: the spline through a path's corners, the line along the navigation mesh between two
// transforms, its scrolling texture, and the content that refuses a step too small to draw.
#include "game/tutorial/PathDraw.h"

#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/navigation/NavigationFixture.h"
#include "tests/support/ContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using game::PathDraw;
using game::PathDrawSettings;

namespace path_draw_test {

// Content that holds the record, as its owner does.
class GuideHolder : public Asset {
public:
    PathDrawSettings guide;
    static void DeclareFields(Fields<GuideHolder>& f) { f.Field("guide", &GuideHolder::guide); }
};
ENGINE_REGISTER_ASSET(GuideHolder);

} // namespace path_draw_test

namespace {

std::vector<Vector3> Smooth(std::vector<Vector3> corners, float step) {
    std::vector<Vector3> points{{99, 99, 99}};
    PathDraw::BezierSmooth(corners, step, points);
    return points;
}

} // namespace

TEST(PathDrawSplineTest, PointsFollowTheCornersAtTheStep) {
    const Vector3 a{0, 0, 0}, b{10, 0, 0}, c{10, 0, 10};
    struct Case {
        const char* what;
        std::vector<Vector3> corners;
        float step;
        std::size_t count;
        // Points at given indices, to 1e-3.
        std::vector<std::pair<std::size_t, Vector3>> at;
    };
    const std::vector<Case> cases = {
        // With P0 = P1 and P3 = P2 the points crowd toward both ends.
        {"a straight pair", {a, b}, 0.05f, 21,
         {{0, a}, {1, {0.28625f, 0, 0}}, {2, {0.64f, 0, 0}}, {3, {1.05375f, 0, 0}}, {10, {5, 0, 0}},
          {19, {9.71375f, 0, 0}}, {20, b}}},
        {"a corner in the middle", {a, b, c}, 0.05f, 41, {{0, a}, {20, b}, {40, c}}},
        {"a step of 0.3: t = 0, 0.3, 0.6, 0.9", {a, b}, 0.3f, 5, {{0, a}, {4, b}}},
        {"a step of 0", {a, b, c}, 0.0f, 3, {{0, a}, {1, b}, {2, c}}},
        {"a negative step", {a, b}, -1.0f, 2, {{0, a}, {1, b}}},
        {"one corner", {b}, 0.05f, 1, {{0, b}}},
        {"no corner", {}, 0.05f, 0, {}},
        // Never authored (content refuses it): a step made in code is held to a thousandth.
        // (a thousand steps of 0.001 add up to a little under 1 in floats: one point more).
        {"a step of 1e-10", {a, b}, 1e-10f, 1002, {{0, a}, {1001, b}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Vector3> points = Smooth(k.corners, k.step);
        ASSERT_EQ(points.size(), k.count);
        for (auto [i, want] : k.at)
            EXPECT_LT(Vector3::Distance(points[i], want), 1e-3f) << "point " << i;
    }
}

namespace {

// A 40 m floor with a wall between the two ends, the game's guide-line template, and the two transforms
// the line runs between.
class PathDrawTest : public nav_test::NavigationFixture {
protected:
    PathDrawSettings settings;
    Transform* player = nullptr;
    Transform* marker = nullptr;

    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
        settings.LineRenderer = TemplateRef<LineRenderer>(Resources::LoadTemplate("Templates/Tutorial/GuideLine"));
        ASSERT_TRUE(settings.LineRenderer);
        settings.MaterialOffsetMultiplier = 2;
        Floor(40, 40);
        Obstacle({0, 0, 0}, {12, 2, 1});
        Build();
        player = &scene().CreateGameObject("Player")->transform();
        player->SetPosition({0, 0, -6});
        // The marker's parent is moved and turned: its local position is not where it stands.
        Transform* markers = &scene().CreateGameObject("Markers")->transform();
        markers->SetPosition({5, 0, 3});
        markers->SetRotation(Quaternion::Euler(0, 90, 0));
        marker = &scene().CreateGameObject("Marker")->transform();
        marker->SetParent(markers, false);
        marker->SetLocalPosition({-3, 0, 5});
    }
    void TearDown() override { ContentDatabase::Instance().Clear(); }
    static Vector3 Last(const LineRenderer& line) { return line.GetPosition(line.positionCount() - 1); }
};

} // namespace

TEST_F(PathDrawTest, TheLineRunsAroundTheWallToWhereTheMarkerStandsInTheWorld) {
    PathDraw guide(settings);
    LineRenderer* line = guide.Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->transform().parent(), nullptr);
    EXPECT_NE(&line->material(), line->sharedMaterial()) << "its own material, scrolled alone";

    guide.InitializePoints(player, marker);
    guide.ActivateLine();
    ASSERT_GE(line->positionCount(), 2) << "shown, it draws at once";
    const Vector3 goal = marker->position();
    EXPECT_GT(Vector3::Distance(goal, marker->localPosition()), 5) << "the case tells world from local";
    EXPECT_LT(nav_test::Flat(line->GetPosition(0), player->position()), 0.3f);
    EXPECT_LT(nav_test::Flat(Last(*line), goal), 0.3f);
    bool aroundTheWall = false;
    for (Vector3 p : line->positions()) {
        EXPECT_EQ(p.y, PathDraw::kLineHeight);
        aroundTheWall = aroundTheWall || std::abs(p.x) > 6;
    }
    EXPECT_TRUE(aroundTheWall);
    // 20 points for each pair of corners, and the last corner.
    EXPECT_GE(line->positionCount(), 41);
    EXPECT_EQ((line->positionCount() - 1) % 20, 0);

    // Each frame follows the player.
    player->SetPosition({-2, 0, -8});
    engine().Step(kDt);
    guide.Tick();
    EXPECT_LT(nav_test::Flat(line->GetPosition(0), player->position()), 0.3f);
}

TEST_F(PathDrawTest, HiddenItOnlyScrollsAndShownAgainItDrawsThePathOfNow) {
    PathDraw guide(settings);
    LineRenderer* line = guide.Line();
    // Before it has ends, nothing happens at all.
    engine().Step(kDt);
    guide.Tick();
    EXPECT_EQ(line->material().mainTextureOffset, Vector2::zero());
    EXPECT_EQ(line->positionCount(), 0);

    guide.InitializePoints(player, marker);
    guide.DeactivateLine();
    EXPECT_FALSE(line->gameObject().activeSelf());
    for (int i = 0; i < 150; ++i) {
        engine().Step(kDt);
        guide.Tick();
    }
    EXPECT_NEAR(line->material().mainTextureOffset.x, 6, 1e-3f) << "2 units a second for 3 s, hidden too";
    EXPECT_EQ(line->material().mainTextureOffset.y, 0);
    EXPECT_EQ(line->positionCount(), 0) << "no path is asked for while hidden";

    marker->SetPosition({-8, 0, 8});
    guide.ActivateLine();
    EXPECT_LT(nav_test::Flat(Last(*line), marker->position()), 0.3f);

    // A gone end stops everything, the scroll too.
    float offset = line->material().mainTextureOffset.x;
    Destroy(&marker->gameObject());
    engine().Step(kDt);
    guide.Tick();
    EXPECT_EQ(line->material().mainTextureOffset.x, offset);
}

TEST_F(PathDrawTest, WithoutAPathTheLineKeepsItsPoints) {
    PathDraw guide(settings);
    guide.InitializePoints(player, marker);
    guide.ActivateLine();
    const std::vector<Vector3> before(guide.Line()->positions().begin(), guide.Line()->positions().end());
    ASSERT_FALSE(before.empty());
    marker->SetPosition({500, 0, 500});
    guide.Tick();
    EXPECT_EQ(std::vector<Vector3>(guide.Line()->positions().begin(), guide.Line()->positions().end()), before);
}

TEST(PathDrawContentTest, AStepBelowAThousandthIsRefusedNamingFileAndField) {
    struct Case {
        const char* step;
        bool loads;
    };
    for (Case k : {Case{"0.0009", false}, Case{"0", false}, Case{"-0.05", false}, Case{"0.001", true}}) {
        SCOPED_TRACE(k.step);
        testing_support::ContentFolder c;
        c.Write("Templates/Line.json", R"({"$template": {"name": "Line", "components": [{"type": "LineRenderer"}]}})");
        c.Write("Data/Guide.json", std::string(R"({"$type": "GuideHolder", "guide": {"LineRenderer": "Templates/Line",
            "SegmentsCount": )") + k.step + R"(, "MaterialOffsetMultiplier": 1}})");
        EXPECT_EQ(c.Load(), k.loads) << c.ErrorText();
        if (!k.loads) {
            EXPECT_NE(c.ErrorText().find("Data/Guide.json: guide.SegmentsCount: expected a number of at least 0.001"),
                      std::string::npos)
                << c.ErrorText();
        }
        ContentDatabase::Instance().Clear();
    }
}
