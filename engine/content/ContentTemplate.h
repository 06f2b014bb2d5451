#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ParseContext.h"
#include "engine/content/TreeScope.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace engine {

struct TypeInfo;

// A template or scene read from content: nodes in pre-order with their parsed components.
class ContentTemplate : public Template {
public:
    ContentTemplate(std::string path, std::string name, bool isScene)
        : _path(std::move(path)), _name(std::move(name)), _isScene(isScene) {}

    const std::string& Name() const override { return _name; }
    const std::string& path() const { return _path; }
    bool isScene() const { return _isScene; }
    // A template has one root; this builds it.
    GameObject* Build(Scene& scene, Transform* parent) const override;
    // Builds every root (a scene) and wakes them in order.
    void BuildScene(Scene& scene) const;
    std::vector<const TypeInfo*> RootTypes() const;
    const TreeScope& scope() const { return _scope; }

private:
    friend class ContentDatabase;
    struct Placement {
        bool has = false;
        Vector3 value;
    };
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        std::vector<Applier> appliers;
        // Authored "enabled": false makes the component start switched off.
        bool enabled = true;
    };
    struct Node {
        std::string name;
        bool hasName = false;
        bool active = true;
        bool hasActive = false;
        int layer = 0;
        bool hasLayer = false;
        Placement position, rotation, scale;
        int parent = -1;
        std::vector<ComponentSpec> components;
        const ContentTemplate* instanceOf = nullptr;
        // Where the object stands in its file, for error text.
        std::string jsonPath;
    };

    // Builds the nodes of one root's subtree (all roots when root < 0) and applies their fields.
    std::vector<GameObject*> BuildRoots(Scene& scene, Transform* parent, bool onlyFirstRoot) const;

    std::string _path;
    std::string _name;
    bool _isScene;
    std::vector<Node> _nodes;
    TreeScope _scope;
};

} // namespace engine
