/*
 * Enters the outline in its object's UiParts while it exists, and marks the object when switched
 * on or off, without placement, since its own size and place stay the same.
 */
#include "engine/ui/OutlineEffect.h"

#include "engine/content/Content.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OutlineEffect::DeclareFields(Fields<OutlineEffect>& f) {
    f.Optional("color", &OutlineEffect::color).Optional("distance", &OutlineEffect::distance);
}
ENGINE_REGISTER_COMPONENT(OutlineEffect);

void OutlineEffect::Awake() { RectTransform::Enter(*this, &UiParts::outline); }
void OutlineEffect::OnEnable() { RectTransform::MarkChanged(*this, false); }
void OutlineEffect::OnDisable() { RectTransform::MarkChanged(*this, false); }
void OutlineEffect::OnDestroy() { RectTransform::Leave(*this, &UiParts::outline); }

} // namespace engine
