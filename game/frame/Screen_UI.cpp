/*
 * Shows and hides a panel by fading its canvas group, one alpha tween at a time. Show and Hide
 * flip IsOpened at once and hand Fade a closure that finishes the job when the tween completes.
 * The start events run before the fade and the end events after it, and the object stays active
 * until a hide has faded out fully.
 */
#include "game/frame/Screen_UI.h"

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Screen_UI);

void Screen_UI::OnCreate() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
}

void Screen_UI::Fade(float from, float to, std::function<void()> ended) {
    if (engine::Tween::IsActive(_fade)) {
        engine::Tween::Kill(_fade);
        // A hide cut short at alpha 0.4 makes the next show run from 0.4 to 1, still over the full
        // AnimationDuration.
        if (_canvasGroup) from = _canvasGroup->alpha;
    }
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    engine::TweenOptions o = tweenData.Options(true);
    o.owner = Life().Watch();
    o.onComplete = std::move(ended);
    _fade = engine::Tween::Float(from, to, tweenData.AnimationDuration,
                                 [group](float a) {
                                     if (group) group->alpha = a;
                                 },
                                 std::move(o));
}

void Screen_UI::Show(Action showAction) {
    if (IsOpened) return;
    gameObject().SetActive(true);
    OnShowStartEvent();
    IsOpened = true;
    Fade(0, 1, [this, showAction = std::move(showAction)] {
        if (showAction) showAction();
        if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
        OnShowEvent();
        OnShowEventAction.Raise(this);
    });
}

void Screen_UI::Hide(Action hideAction) {
    if (!IsOpened) return;
    IsOpened = false;
    OnHideStartEvent();
    Fade(1, 0, [this, hideAction = std::move(hideAction)] {
        if (hideAction) hideAction();
        if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
        OnHideEvent();
        OnHideEventAction.Raise();
        // Deactivated last, so the callback and the listeners above run before the object goes
        // inactive.
        gameObject().SetActive(false);
    });
}

engine::Vector3 LaidOutPosition(engine::Component& element) {
    if (auto* rect = engine::RectTransform::Of(element.gameObject())) return rect->worldPosition();
    return element.transform().position();
}

} // namespace game
