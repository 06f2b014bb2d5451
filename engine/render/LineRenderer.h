#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

// Stretch spreads the texture once over the whole line; Tile repeats it once per world unit along the
// line, so scrolling the material's texture offset makes it run along the line.
enum class LineTextureMode { Stretch, Tile };
std::span<const std::string_view> EnumNames(LineTextureMode);

// A polyline drawn as a flat ribbon of `width`, tinted by `color` over its material.
class LineRenderer : public Renderer {
public:
    float width = 0.1f;
    Color color = Color::white();
    // Points are world positions, else positions in the object's frame.
    bool useWorldSpace = true;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin or drops the last ones.
    void SetPositionCount(int count);
    void SetPositions(std::span<const Vector3> points) { _positions.assign(points.begin(), points.end()); }
    // Out-of-range indices are refused with an error line.
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    std::span<const Vector3> positions() const { return _positions; }

    static void DeclareFields(Fields<LineRenderer>& f);

private:
    std::vector<Vector3> _positions;
};

} // namespace engine
