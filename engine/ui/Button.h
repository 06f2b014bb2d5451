#pragma once
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class Fields;

// Raises onClick, listeners in the order they subscribed, when a touch goes down and up on it while
// it is interactable. It needs a touch target (an image) on its object or below it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<Button> onClick;

    void OnPointerClick(const PointerEventData& e) override;

    static void DeclareFields(Fields<Button>& f);
};

} // namespace engine
