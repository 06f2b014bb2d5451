/*
 * Turns changes of the enabled flag and of activation into paired OnEnable and OnDisable calls,
 * and has the scene update its pass lists.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && !_gameObject->IsDestroyed() &&
           _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) _gameObject->scene().RefreshPasses(*this);
    if (_awoken) RefreshEnabled();
}

void Component::RefreshEnabled() {
    bool want = _awoken && isActiveAndEnabled();
    if (want && !_notifiedEnabled) {
        // Set before the hook runs, so a hook that calls SetEnabled comes back in here with the
        // current state and OnEnable is not repeated.
        _notifiedEnabled = true;
        OnEnable();
    } else if (!want && _notifiedEnabled) {
        _notifiedEnabled = false;
        OnDisable();
    }
}

} // namespace engine
