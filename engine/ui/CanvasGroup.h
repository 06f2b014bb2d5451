#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/IWatchedUiSettings.h"

namespace engine {

template <class T>
class Fields;

// Fades and switches a UI subtree as a whole. Nested groups multiply their alphas and AND their flags;
// a disabled group counts for nothing.
class CanvasGroup final : public Component, private IWatchedUiSettings {
public:
    // Multiplies the alpha of everything drawn below it (clamped to 0..1 when drawn).
    float alpha = 1;
    // Buttons, sliders and the like below it react only while this is on.
    bool interactable = true;
    // Off: nothing below it is a touch target, so touches reach what lies behind.
    bool blocksRaycasts = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<CanvasGroup>& f);

private:
    void CheckSettings() override;

    float _seenAlpha = 1;
    bool _seenBlocks = true;
};

} // namespace engine
