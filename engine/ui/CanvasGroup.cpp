/*
 * Keeps the layout informed about a group whose fields are written without a setter. Awake records
 * alpha and blocksRaycasts and has the event system watch the group; CheckSettings then compares
 * the fields with that record at every layout and marks the object changed when they differ.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Content.h"
#include "engine/math/SameBits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& f) {
    f.Optional("alpha", &CanvasGroup::alpha)
        .Optional("interactable", &CanvasGroup::interactable)
        .Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Awake() {
    // Taken from the fields as they stand now, so the first check reports only what changed after
    // Awake.
    _seenAlpha = alpha;
    _seenBlocks = blocksRaycasts;
    RectTransform::Enter(*this, &UiParts::group);
    if (EventSystem* events = EventSystem::Get()) events->Watch(this);
}

void CanvasGroup::OnEnable() { RectTransform::MarkChanged(*this, false); }
void CanvasGroup::OnDisable() { RectTransform::MarkChanged(*this, false); }

void CanvasGroup::OnDestroy() {
    RectTransform::Leave(*this, &UiParts::group);
    if (EventSystem* events = EventSystem::Find()) events->Unwatch(this);
}

void CanvasGroup::CheckSettings() {
    // Bit for bit, so that an alpha that is not a number is not a change at every layout.
    if (SameBits(alpha, _seenAlpha) && blocksRaycasts == _seenBlocks)
        return;
    // Recorded before marking, so one edit marks the object once and not at every later layout.
    _seenAlpha = alpha;
    _seenBlocks = blocksRaycasts;
    RectTransform::MarkChanged(*this, false);
}

} // namespace engine
