#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace garden_app {

// Column-major 4 x 4 matrix in the layout OpenGL reads. Spaces follow the engine: y up, z forward,
// left-handed, which is also how OpenGL's clip space is laid out, so nothing is mirrored.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    // World to camera for a camera at `position` turned by `rotation` (its forward is +z).
    static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);
    // Camera space to clip space; the vertical field of view in degrees.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Pixels (origin bottom-left) to clip space.
    static Matrix4 Ortho(float left, float right, float bottom, float top);

    Matrix4 operator*(const Matrix4& o) const;
    engine::Vector3 MultiplyPoint(engine::Vector3 p) const;
    engine::Vector3 MultiplyVector(engine::Vector3 v) const;
    engine::Vector3 Translation() const { return {m[12], m[13], m[14]}; }
    // x, y, z, w of the product with (p, 1).
    void MultiplyPoint4(engine::Vector3 p, float out[4]) const;
};

// The 3 x 3 matrix that carries normals for a placement: the inverse transpose of its upper 3 x 3,
// column-major. Returns the determinant (negative for a mirroring placement, 0 for a flat one).
float NormalMatrix(const Matrix4& placement, float out[9]);

} // namespace garden_app
