#pragma once
#include "engine/math/Vector.h"

namespace engine {

// The box every place of the world lies in: each coordinate within kHalfSize metres of the origin. It
// reaches far beyond any authored place (the level spans tens of metres), and bounds worked out from
// anything inside it stay finite in single precision, where Bullet's broadphase and Recast's grid compute
// them. Positions from outside (save files, content, garden-save's JSON) are checked against it where they
// enter; the collision world and the navigation mesh take nothing that lies outside it.
struct WorldExtent {
    static constexpr int kHalfSizeMetres = 100000;
    static constexpr float kHalfSize = static_cast<float>(kHalfSizeMetres);

    // Inside the box; NaN is not.
    static constexpr bool Contains(float coordinate) {
        return coordinate >= -kHalfSize && coordinate <= kHalfSize;
    }
    static constexpr bool Contains(Vector3 p) { return Contains(p.x) && Contains(p.y) && Contains(p.z); }
};

} // namespace engine
