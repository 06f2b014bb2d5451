/*
 * Keeps the point list of a polyline and names its settings for content loading. SetPositionCount
 * sizes the list; SetPosition and GetPosition then work only inside that size, where a bad write
 * logs an error and changes nothing.
 */
#include "engine/render/LineRenderer.h"

#include <array>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::DeclareFields(Fields<LineRenderer>& f) {
    f.Inherit<Renderer>()
        .Field("width", &LineRenderer::width, 0.1f)
        .Optional("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace, true)
        .Field("textureMode", &LineRenderer::textureMode, LineTextureMode::Stretch)
        .Optional("positions", &LineRenderer::_positions);
}

std::span<const std::string_view> EnumNames(LineTextureMode) {
    static constexpr std::array<std::string_view, 2> names = {"Stretch", "Tile"};
    return names;
}

// A negative count is taken as 0, since the cast to size_t would turn it into a huge size. Going
// from 4 points to 2 keeps the first two.
void LineRenderer::SetPositionCount(int count) { _positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer '" + gameObject().name() + "': position " + std::to_string(index) +
                        " is outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    _positions[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A bad index is answered without a log line, so the result alone does not tell it from a real
    // point at the origin.
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _positions[static_cast<std::size_t>(index)];
}

} // namespace engine
