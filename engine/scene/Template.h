#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// An object tree that can be copied into the scene at run time. Content templates come from
// files; code can build one from a function (tests, programs).
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& Name() const = 0;
    // Builds the tree with every field set but no hook run yet; the scene wakes it afterwards.
    virtual GameObject* Build(Scene& scene, Transform* parent) const = 0;
};

class FunctionTemplate : public Template {
public:
    using Builder = std::function<GameObject*(Scene&, Transform*)>;
    FunctionTemplate(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
    const std::string& Name() const override { return _name; }
    GameObject* Build(Scene& scene, Transform* parent) const override { return _builder(scene, parent); }

private:
    std::string _name;
    Builder _builder;
};

} // namespace engine
