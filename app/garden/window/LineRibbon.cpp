/*
 * Builds the ribbon in passes: points are brought into world space, their total length is summed,
 * then each segment becomes one quad. The length has to be known first because stretched texture
 * coordinates are fractions of it.
 */
#include "app/garden/window/LineRibbon.h"

#include <algorithm>

#include "app/garden/window/SpriteBatch.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace garden_app {

using engine::Vector2;
using engine::Vector3;

void AppendLineRibbon(SpriteBatch& batch, const engine::LineRenderer& line, const Matrix4& world, Vector3 eye,
                      std::vector<Vector3>& points) {
    auto source = line.positions();
    // Written as a negated comparison so that a NaN width is rejected too; the length test below
    // does the same.
    if (source.size() < 2 || !(line.width > 0)) return;
    points.clear();
    for (Vector3 p : source) points.push_back(line.useWorldSpace ? p : world.MultiplyPoint(p));
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (!(total > 0)) return;

    const engine::Material& m = line.activeMaterial();
    engine::Color tint{line.color.r * m.color.r, line.color.g * m.color.g, line.color.b * m.color.b,
                       line.color.a * m.color.a};
    const bool tile = line.textureMode == engine::LineTextureMode::Tile;
    auto uvAt = [&](float along, float across) {
        float u = tile ? along : along / total;
        return Vector2{u * m.mainTextureScale.x + m.mainTextureOffset.x, across * m.mainTextureScale.y + m.mainTextureOffset.y};
    };
    // Each point's side is across the line's direction there (through both neighbours), so
    // neighbouring quads share their edges.
    auto sideAt = [&](std::size_t i) {
        // At either end the missing neighbour is replaced by the point itself, so the tangent is
        // that of the single segment there.
        Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 side = Vector3::Cross(tangent, eye - points[i]).Normalized();
        return side * (line.width * 0.5f);
    };
    float along = 0;
    Vector3 sideA = sideAt(0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector3 a = points[i - 1], b = points[i];
        float length = Vector3::Distance(a, b);
        Vector3 sideB = sideAt(i);
        // Repeated points make no quad, but the side and the distance still move on below.
        if (length > 0) {
            const Vector3 corner[4] = {a - sideA, b - sideB, b + sideB, a + sideA};
            const Vector2 uv[4] = {uvAt(along, 0), uvAt(along + length, 0), uvAt(along + length, 1), uvAt(along, 1)};
            batch.Quad(corner, uv, tint);
        }
        along += length;
        sideA = sideB;
    }
}

} // namespace garden_app
