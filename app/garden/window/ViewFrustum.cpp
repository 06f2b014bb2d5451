#include "app/garden/window/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace garden_app {

ViewFrustum::ViewFrustum(const Matrix4& vp) {
    // A point is on screen when -w <= x, y, z <= w in clip space: each bound is the last row plus or
    // minus one of the others.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            float sign = side ? -1.0f : 1.0f;
            float* p = _planes[axis * 2 + side];
            for (int c = 0; c < 4; ++c)
                p[c] = vp.At(3, c) + sign * vp.At(axis, c);
            float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0)
                for (int c = 0; c < 4; ++c)
                    p[c] /= length;
        }
}

bool ViewFrustum::SphereVisible(engine::Vector3 c, float radius) const {
    for (const auto& p : _planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

float PlacedRadius(const Matrix4& m, float radius) {
    // The root of the sum of the squares of the upper 3 x 3 bounds its largest stretch, shears included
    // (the longest column alone would not once a parent's uneven scale meets a turned child).
    float sum = 0;
    for (int c = 0; c < 3; ++c)
        sum += m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c);
    return radius * std::sqrt(sum);
}

} // namespace garden_app
