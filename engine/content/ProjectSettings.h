#pragma once
#include <string>
#include <vector>

namespace engine {

// content/project.json: what the whole game shares.
struct ProjectSettings {
    std::string appId = "com.garden.game";
    // By build index.
    std::vector<std::string> scenes;
    // By layer index (at most 32).
    std::vector<std::string> layers = {"Default"};
    float fixedTimeStep = 0.02f;
    std::string language = "English";

    // -1 for an unknown name.
    int LayerIndex(const std::string& name) const;
};

// A set of layers, authored as a list of layer names from project.json: bit n of `mask` is layer n.
struct LayerSet {
    int mask = 0;
};

// Layer names and masks of the loaded project.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);
    static void SetLayers(std::vector<std::string> names);
};

} // namespace engine
