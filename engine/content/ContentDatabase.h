#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentTemplate.h"
#include "engine/content/ProjectSettings.h"

namespace engine {

class Engine;
class Scene;

// Everything authored, read and checked at start. Layout of a content folder:
//   project.json                     the project settings
//   any/path/Name.json               {"$type": "TypeName", ...fields}        a data asset
//                                    {"$template": {object}}                 a template
//                                    {"$scene": [objects]}                   a scene (named by its stem)
// An object is {"name", "id"?, "active"?, "layer"?, "position"?, "rotation"?, "scale"?,
//               "components"?: [{"type": "TypeName", ...fields}], "children"?: [objects]}
// or {"template": "path", ...the same placement keys} to copy another template there.
class ContentDatabase {
public:
    static ContentDatabase& Instance();

    // Replaces what was loaded. Returns false with every error found (file, field path, what was expected).
    bool Load(const std::string& directory, std::vector<std::string>& errors);
    void Clear();
    bool Loaded() const { return _loaded; }
    const std::string& directory() const { return _directory; }

    const Asset* FindAsset(const std::string& path) const;
    const ContentTemplate* FindTemplate(const std::string& path) const;
    const ContentTemplate* FindScene(const std::string& name) const;
    // Assets directly in a folder ("Data/PlantsData"), in path order.
    std::vector<const Asset*> AssetsIn(const std::string& folder) const;
    const ProjectSettings& project() const { return _project; }
    std::vector<const Asset*> AllAssets() const;

    // Builds the named scene of the loaded content into `scene`; false with an error line when it has none.
    static bool BuildScene(Scene& scene, const std::string& name);
    // Gives the engine this content's scene list and builds its scenes on load.
    void ServeScenes(Engine& engine) const;

    // Checks of whole content that a type alone cannot make (kinds that must name each other, say).
    // Each runs after every file has loaded and appends its errors; called from static initialisers.
    using Validator = void (*)(const ContentDatabase&, std::vector<std::string>& errors);
    static bool AddValidator(Validator validator);

    // Objects of a built template or scene (copies included) nest at most this deep, and a copy of a
    // template reaches through at most this many templates: loading and building follow both by recursion.
    static constexpr int MaxObjectDepth = 64;
    static constexpr int MaxCopyChain = 16;

private:
    bool ReadProject(const std::string& file, std::vector<std::string>& errors);
    using ComponentJson = std::vector<std::vector<const nlohmann::json*>>;
    // `depth` of the node: 1 for a root.
    void ParseNodeSkeleton(ContentTemplate& t, const nlohmann::json& node, int parent, int depth,
                           ParseContext& ctx, ComponentJson& componentJson);
    void ParseFields(ContentTemplate& t, const ComponentJson& componentJson, ParseContext& ctx);
    // Refuses copies that make a cycle or pass the limits above.
    bool CheckTemplateCopies(std::vector<std::string>& errors) const;

    std::string _directory;
    ProjectSettings _project;
    std::map<std::string, std::unique_ptr<Asset>> _assets;
    std::map<std::string, std::unique_ptr<ContentTemplate>> _templates;
    bool _loaded = false;
};

// Authored assets by folder and name.
class Resources {
public:
    // Null for a missing asset or one of another type.
    template <class T> static const T* Load(const std::string& path) {
        return dynamic_cast<const T*>(ContentDatabase::Instance().FindAsset(path));
    }
    template <class T> static std::vector<const T*> LoadAll(const std::string& folder) {
        std::vector<const T*> out;
        for (const Asset* a : ContentDatabase::Instance().AssetsIn(folder))
            if (auto* t = dynamic_cast<const T*>(a)) out.push_back(t);
        return out;
    }
    static const Template* LoadTemplate(const std::string& path) {
        return ContentDatabase::Instance().FindTemplate(path);
    }
};

} // namespace engine
