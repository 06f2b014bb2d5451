#pragma once
#include "engine/scene/GameObject.h"

namespace engine {

// The nearest object, from `from` upwards, with an active, enabled component implementing any of H.
template <class... H>
GameObject* FindPointerHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        const auto& components = t->gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->isActiveAndEnabled() && ((dynamic_cast<H*>(c) != nullptr) || ...)) return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls `call` on every active, enabled component of `object` implementing H. Handlers may add
// components or switch things off, so the list is walked by index and each one re-checked.
template <class H, class F>
void SendPointerEvent(GameObject* object, F&& call) {
    if (!object) return;
    const auto& components = object->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

} // namespace engine
