#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"

namespace engine {

// A component or asset type that content files may name.
struct TypeInfo {
    enum class Kind { Component, Asset };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<Asset>()> makeAsset;
    std::function<const FieldSet&()> fields;

    // Whether instances of this type are C (or derive from it).
    template <class C>
    bool Is() const {
        if (kind == Kind::Component) {
            if constexpr (std::is_base_of_v<Component, C>) return dynamic_cast<const C*>(ComponentPrototype()) != nullptr;
            return false;
        }
        if constexpr (std::is_base_of_v<Asset, C>) return dynamic_cast<const C*>(AssetPrototype()) != nullptr;
        return false;
    }

private:
    const Component* ComponentPrototype() const;
    const Asset* AssetPrototype() const;
    mutable std::shared_ptr<Component> _componentPrototype;
    mutable std::shared_ptr<Asset> _assetPrototype;
};

// Every type content may name, registered from static initialisers next to the type's code.
// Constructors of registered types must have no side effects: the registry makes one to test kinship.
class TypeRegistry {
public:
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered name of T, or its C++ name when T is not registered.
    template <class T>
    static std::string NameOf() {
        const TypeInfo* t = Find(std::type_index(typeid(T)));
        return t ? t->name : std::string(typeid(T).name());
    }

    template <class T>
    static bool RegisterComponent(const char* name) {
        TypeInfo t;
        t.name = name;
        t.kind = TypeInfo::Kind::Component;
        t.type = typeid(T);
        t.makeComponent = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        t.fields = [] () -> const FieldSet& { return FieldsOrEmpty<T>(); };
        return Add(std::move(t));
    }
    template <class T>
    static bool RegisterAsset(const char* name) {
        TypeInfo t;
        t.name = name;
        t.kind = TypeInfo::Kind::Asset;
        t.type = typeid(T);
        t.makeAsset = [] { return std::unique_ptr<Asset>(new T()); };
        t.fields = [] () -> const FieldSet& { return FieldsOrEmpty<T>(); };
        return Add(std::move(t));
    }

private:
    template <class T>
    static const FieldSet& FieldsOrEmpty() {
        if constexpr (HasDeclaredFields<T>) {
            return FieldSetOf<T>();
        } else {
            static const FieldSet none;
            return none;
        }
    }
    static bool Add(TypeInfo info);
};

} // namespace engine

#define ENGINE_REGISTRY_CONCAT2(a, b) a##b
#define ENGINE_REGISTRY_CONCAT(a, b) ENGINE_REGISTRY_CONCAT2(a, b)
// In the type's .cpp, inside its namespace: makes the type nameable from content by its own name.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                       \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_CONCAT(registered_component_, __COUNTER__) =            \
        ::engine::TypeRegistry::RegisterComponent<Type>(#Type)
#define ENGINE_REGISTER_ASSET(Type)                                                                           \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_CONCAT(registered_asset_, __COUNTER__) =                \
        ::engine::TypeRegistry::RegisterAsset<Type>(#Type)
