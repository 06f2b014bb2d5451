/*
 * Reads one optional content field and turns pointer clicks into onClick, dropping them while not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/content/Content.h"

namespace engine {

void Button::DeclareFields(Fields<Button>& f) { f.Optional("interactable", &Button::interactable); }
ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

} // namespace engine
