#pragma once
#include <vector>

#include "app/garden/window/Matrix4.h"
#include "engine/math/Vector.h"

namespace engine {
class LineRenderer;
class Material;
} // namespace engine

namespace garden_app {

class SpriteBatch;

// Appends a line renderer's polyline as a flat ribbon of its width turned toward the eye. Along the
// line the texture runs once over the whole length (Stretch) or once per world unit (Tile), then
// takes the material's texture scale and offset, so a scrolling offset makes it run along the line.
// `points` is scratch space kept by the caller.
void AppendLineRibbon(SpriteBatch& batch, const engine::LineRenderer& line, const Matrix4& world, engine::Vector3 eye,
                      std::vector<engine::Vector3>& points);

} // namespace garden_app
