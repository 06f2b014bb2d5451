/*
 * Appends members in call order and finds them by linear scan, so the first of two equal names
 * wins.
 */
#include "engine/serialization/NrbfValue.h"

namespace engine {

void NrbfObject::Add(std::string name, NrbfValue value) {
    members.push_back(NrbfMember{std::move(name), std::move(value)});
}

const NrbfValue* NrbfObject::Find(std::string_view name) const {
    for (const auto& member : members)
        if (member.name == name) return &member.value;
    return nullptr;
}

} // namespace engine
