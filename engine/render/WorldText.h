#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Where the text's lines sit against the object's position along its right axis.
enum class WorldTextAlignment { Left, Center, Right };
std::span<const std::string_view> EnumNames(WorldTextAlignment);

// Text standing in the world at its object, in the object's x-y plane, its lines centred vertically on
// the object. It reads the right way round from either side: seen from the side its forward points to,
// it is drawn turned half round its up axis, so the lines still run to the reader's right.
class WorldText : public Component {
public:
    std::string text;
    Color color = Color::white();
    // Height of one line in world units (before the object's scale).
    float size = 1;
    WorldTextAlignment alignment = WorldTextAlignment::Center;

    static void DeclareFields(Fields<WorldText>& f);
};

} // namespace engine
