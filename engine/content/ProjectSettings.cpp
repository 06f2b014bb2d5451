/*
 * Translates between layer names and indices, where a layer's index is its position in a list;
 * LayerMask reads a process-wide list, LayerIndex the settings object's own.
 */
#include "engine/content/ProjectSettings.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {"Default"};
    return layers;
}
} // namespace

int ProjectSettings::LayerIndex(const std::string& name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

int LayerMask::NameToLayer(const std::string& name) {
    auto& l = Layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    auto& l = Layers();
    if (layer < 0 || layer >= static_cast<int>(l.size())) return {};
    return l[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int i = NameToLayer(n);
        // Layers at indices 0 and 2 give 1 | 4 = 5; the bound keeps the shift within 32 bits.
        if (i >= 0 && i < 32) mask |= (1 << i);
    }
    return mask;
}

// Replaces the whole list, so indices and masks obtained earlier keep their old numbering.
void LayerMask::SetLayers(std::vector<std::string> names) { Layers() = std::move(names); }

} // namespace engine
