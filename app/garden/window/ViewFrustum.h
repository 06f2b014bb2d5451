#pragma once
#include "app/garden/window/Matrix4.h"
#include "engine/math/Vector.h"

namespace garden_app {

// The six planes of what a world-to-clip matrix shows, for skipping meshes that cannot reach the screen.
class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the whole sphere is outside one plane; a sphere across an edge counts as seen.
    bool SphereVisible(engine::Vector3 centre, float radius) const;

private:
    // Each plane as a normal (x, y, z) of unit length and offset (w); inside is where n . p + w >= 0.
    float _planes[6][4]{};
};

// A sphere about a placement's origin that holds every point within `radius` of the origin before the
// placement, however it scales, turns or shears them.
float PlacedRadius(const Matrix4& placement, float radius);

} // namespace garden_app
