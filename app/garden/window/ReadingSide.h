#pragma once
#include "app/garden/window/Matrix4.h"
#include "engine/math/Vector.h"

namespace garden_app {

// World text and world-space canvases lie in their object's x-y plane and read the right way round for
// a viewer looking along the object's forward. Seen from the side the forward points to they would read
// mirrored, so there they are drawn turned half round their up axis: in the same place, readable from
// either side. Returns the placement to draw `placement` with for an eye at `eye`.
Matrix4 ReadingSide(const Matrix4& placement, engine::Vector3 eye);

} // namespace garden_app
