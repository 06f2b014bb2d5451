/*
 * Builds and combines the transforms that take a point from object space through world and camera
 * space to clip space. Products apply the right-hand matrix first, so a chain reads projection *
 * view * placement. The builders start from an identity matrix and write only the elements that
 * differ from it.
 */
#include "app/garden/window/Matrix4.h"

#include <cmath>

namespace garden_app {
namespace {

// Rotation part of a quaternion, rows then columns.
void RotationRows(engine::Quaternion q, float r[3][3]) {
    // These formulas hold for a unit quaternion only; another length would add scaling and skew.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}

} // namespace

Matrix4 Matrix4::TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
    float r[3][3];
    RotationRows(rotation, r);
    Matrix4 out;
    for (int row = 0; row < 3; ++row) {
        // Scale multiplies whole columns, so it acts along the object's own axes before the
        // rotation.
        out.At(row, 0) = r[row][0] * scale.x;
        out.At(row, 1) = r[row][1] * scale.y;
        out.At(row, 2) = r[row][2] * scale.z;
    }
    out.At(0, 3) = position.x;
    out.At(1, 3) = position.y;
    out.At(2, 3) = position.z;
    return out;
}

Matrix4 Matrix4::View(engine::Vector3 position, engine::Quaternion rotation) {
    float r[3][3];
    RotationRows(rotation, r);
    Matrix4 out;
    // The inverse of a rigid placement: transposed rotation, then the rotated negative position.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) out.At(row, column) = r[column][row];
    for (int row = 0; row < 3; ++row)
        out.At(row, 3) = -(out.At(row, 0) * position.x + out.At(row, 1) * position.y + out.At(row, 2) * position.z);
    return out;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the angle: 90 degrees gives 1, and a narrower view gives a larger
    // factor.
    float f = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265358979f / 180.0f);
    Matrix4 out;
    out.At(0, 0) = f / aspect;
    out.At(1, 1) = f;
    // Depth grows along +z: the near plane maps to -1, the far plane to +1.
    out.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    // With near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 over w = 1, and z = 3 gives
    // 3 over w = 3, which is 1.
    out.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies camera depth into w, so the later division by w shrinks distant things. The
    // identity's 1 in the corner has to be cleared for that.
    out.At(3, 2) = 1;
    out.At(3, 3) = 0;
    return out;
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top) {
    Matrix4 out;
    // For a width of 1280 starting at 0, x = 0 maps to -1 and x = 1280 to 1.
    out.At(0, 0) = 2.0f / (right - left);
    out.At(1, 1) = 2.0f / (top - bottom);
    out.At(2, 2) = -1;
    out.At(0, 3) = -(right + left) / (right - left);
    out.At(1, 3) = -(top + bottom) / (top - bottom);
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, column);
            out.At(row, column) = sum;
        }
    return out;
}

void Matrix4::MultiplyPoint4(engine::Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
}

engine::Vector3 Matrix4::MultiplyPoint(engine::Vector3 p) const {
    float v[4];
    MultiplyPoint4(p, v);
    // A point with w = 0 has no finite position; its coordinates are returned undivided instead of
    // dividing by zero.
    float w = v[3] != 0 ? v[3] : 1.0f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

// Leaves out the translation column, as a direction has no position.
engine::Vector3 Matrix4::MultiplyVector(engine::Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

float NormalMatrix(const Matrix4& p, float out[9]) {
    auto a = [&p](int r, int c) { return p.At(r, c); };
    // Cofactors of the upper 3 x 3; the inverse transpose is the cofactor matrix over the determinant.
    float c[3][3];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            // Wrapping the indices gives each cofactor its sign without a separate factor: r = 0,
            // k = 1 yields a12 * a20 - a10 * a22.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
            c[r][k] = a(r1, k1) * a(r2, k2) - a(r1, k2) * a(r2, k1);
        }
    float det = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
    // A flattened placement has no inverse, so the output becomes all zeros and the caller can
    // tell from the returned determinant.
    float inv = std::fabs(det) > 1e-30f ? 1.0f / det : 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[k * 3 + r] = c[r][k] * inv;
    return det;
}

} // namespace garden_app
