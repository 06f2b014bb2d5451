/*
 * Picks the eye's side by the sign of a dot product and negates local x and z together, a turn
 * rather than a mirroring.
 */
#include "app/garden/window/ReadingSide.h"

namespace garden_app {

Matrix4 ReadingSide(const Matrix4& placement, engine::Vector3 eye) {
    const engine::Vector3 forward = placement.MultiplyVector(engine::Vector3::forward());
    if (engine::Vector3::Dot(forward, eye - placement.Translation()) <= 0) return placement;
    Matrix4 halfTurn;
    halfTurn.At(0, 0) = -1;
    halfTurn.At(2, 2) = -1;
    return placement * halfTurn;
}

} // namespace garden_app
