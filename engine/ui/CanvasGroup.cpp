/*
 * Declares the group's optional content fields and enters it among its object's UI parts from
 * Awake until OnDestroy, so disabling the group does not take it out.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Content.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& f) {
    f.Optional("alpha", &CanvasGroup::alpha)
        .Optional("interactable", &CanvasGroup::interactable)
        .Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Awake() { RectTransform::Enter(*this, &UiParts::group); }
void CanvasGroup::OnDestroy() { RectTransform::Leave(*this, &UiParts::group); }

} // namespace engine
