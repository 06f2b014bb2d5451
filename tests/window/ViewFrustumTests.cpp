#include "app/garden/window/ViewFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace garden_app {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A camera at the origin looking along +z: 60 degrees high, 16:9, seeing from 0.5 to 100.
ViewFrustum Ahead() {
    return ViewFrustum(Matrix4::Perspective(60, 16.0f / 9.0f, 0.5f, 100) *
                       Matrix4::View({0, 0, 0}, Quaternion::Euler(0, 0, 0)));
}

TEST(ViewFrustumTest, SpheresOutsideOnePlaneAreSkippedAndThoseAcrossAnEdgeAreKept) {
    const ViewFrustum frustum = Ahead();
    // At z = 10 the view is 5.77 high each way of centre and 10.26 wide.
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true}, {{0, 0, -10}, 1, false},   {{0, 0, -0.2f}, 1, true}, // behind, across near
        {{0, 0, 105}, 4, false},  {{0, 0, 103}, 4, true},    {{-13, 0, 10}, 1, false}, // far, left
        {{-11, 0, 10}, 1, true},  {{0, 7.5f, 10}, 1, false}, {{0, 6.5f, 10}, 1, true}, // left edge, above
        {{14, -9, 10}, 1, false}, {{0, 0, 50}, 0, true},     {{0, -7.5f, 10}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.SphereVisible(c.centre, c.radius), c.visible)
            << "(" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ") radius " << c.radius;
}

TEST(ViewFrustumTest, PlacedRadiusHoldsEveryPlacedPointOfTheSphere) {
    // Turned and unevenly scaled placements, and an uneven parent over a turned child, which shears.
    const Matrix4 placements[] = {
        Matrix4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 0), {2, 2, 2}),
        Matrix4::TRS({0, 0, 0}, Quaternion::Euler(10, 35, 70), {0.2f, 4, 1}),
        Matrix4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 0), {3, 0.3f, 1}) *
            Matrix4::TRS({0, 1, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}),
    };
    for (const Matrix4& m : placements) {
        const float radius = PlacedRadius(m, 1.5f);
        const Vector3 origin = m.Translation();
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j <= 12; ++j) {
                float lon = 6.2831853f * static_cast<float>(i) / 24,
                      lat = 3.1415927f * (static_cast<float>(j) / 12 - 0.5f);
                Vector3 p{1.5f * std::cos(lat) * std::cos(lon), 1.5f * std::sin(lat),
                          1.5f * std::cos(lat) * std::sin(lon)};
                EXPECT_LE((m.MultiplyPoint(p) - origin).Magnitude(), radius * 1.0001f);
            }
    }
}

} // namespace
} // namespace garden_app
