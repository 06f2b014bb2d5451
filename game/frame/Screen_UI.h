#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/frame/TweenData.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Base of every panel: comes into view by activating its object and fading its canvas group in, takes
// touches once the fade has ended, and goes out of view by fading out and deactivating. A Show during
// a running hide (or a Hide during a show) supersedes that fade: its end steps no longer run and the
// new fade starts from the alpha reached, so a panel never ends hidden while it counts as open.
class Screen_UI : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() final { OnCreate(); }

    virtual void OnCreate();
    void Show(Action showAction = nullptr);
    void Hide(Action hideAction = nullptr);

    bool IsOpened = false;
    engine::Event<Screen_UI, Screen_UI*> OnShowEventAction;
    engine::Event<Screen_UI> OnHideEventAction;

    template <class F>
    static void DeclareFields(F& f) {
        f.Field("tweenData", &Screen_UI::tweenData);
    }

protected:
    virtual void OnShowEvent() {}
    virtual void OnHideEvent() {}
    virtual void OnShowStartEvent() {}
    virtual void OnHideStartEvent() {}

    TweenData tweenData;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    // Starts the fade toward `to`, from the alpha reached when it cuts a running fade short.
    void Fade(float from, float to, std::function<void()> ended);

    engine::TweenHandle _fade;
};

// Where an element of a panel stands once laid out: screen pixels under a screen-space canvas, the plain
// position for an object without a rect. Read before the first layout, the Transform alone still holds
// the place its template was copied to.
engine::Vector3 LaidOutPosition(engine::Component& element);

} // namespace game
