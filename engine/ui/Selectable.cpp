/*
 * Decides whether a control can be operated by walking from its own object up to the root, where a
 * single enabled canvas group with interactable off is enough to refuse.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (!group->IsDestroyed() && group->enabled() && !group->interactable) return false;
    return true;
}

} // namespace engine
