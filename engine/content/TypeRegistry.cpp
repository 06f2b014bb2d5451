/*
 * Holds the process-wide table of content types, filled through Add and searched by name or by C++
 * type. Prototypes for kinship tests are made on first use and then kept.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/core/Debug.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    std::map<std::string, TypeInfo> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& Reg() {
    // Created on first call, so static initialisers in other source files can register in any
    // order.
    static Registry r;
    return r;
}

} // namespace

const Component* TypeInfo::ComponentPrototype() const {
    if (!_componentPrototype && makeComponent) _componentPrototype = makeComponent();
    return _componentPrototype.get();
}

const Asset* TypeInfo::AssetPrototype() const {
    if (!_assetPrototype && makeAsset) _assetPrototype = makeAsset();
    return _assetPrototype.get();
}

bool TypeRegistry::Add(TypeInfo info) {
    auto& r = Reg();
    std::string name = info.name;
    auto [it, inserted] = r.byName.emplace(name, std::move(info));
    if (!inserted) {
        Debug::LogError("Type '" + name + "' is registered twice");
        return false;
    }
    // std::map never moves its elements, so this pointer stays valid as more types are added.
    r.byType[it->second.type] = &it->second;
    return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

} // namespace engine
