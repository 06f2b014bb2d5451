#pragma once
#include <span>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Which parts of the outlined meshes get the outline: all of them, only the parts in view, or only
// the parts hidden behind other things.
enum class OutlineMode { All, VisibleOnly, HiddenOnly };
std::span<const std::string_view> EnumNames(OutlineMode);

// A highlight around every mesh of its object and its children, drawn while the component is enabled
// (switch it with SetEnabled).
class Outline : public Component {
public:
    Color color = Color::white();
    // In screen pixels.
    float width = 2;
    OutlineMode mode = OutlineMode::All;
    // Asks the window to rebuild what it keeps of the outlined meshes (after the meshes changed);
    // the window clears it.
    bool needsRefresh = false;

    static void DeclareFields(Fields<Outline>& f);
};

} // namespace engine
