#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Debug.h"

namespace game::PoolBase {

// Keeps objects that are costly to make for reuse. The owner's functions show, reset and hide them;
// the pool only keeps count. It grows without limit and destroys nothing.
template <class T>
class PoolBase {
public:
    using PreloadFunc = std::function<T*()>;
    using Action = std::function<void(T*)>;

    // Note the order: the get action before the return action.
    PoolBase(PreloadFunc preloadFunc, Action getAction, Action returnAction, int preloadCount)
        : _preloadFunc(std::move(preloadFunc)), _returnAction(std::move(returnAction)), _getAction(std::move(getAction)) {
        if (!_preloadFunc) {
            engine::Debug::LogError("Preload Func is null");
            return;
        }
        for (int i = 0; i < preloadCount; ++i) Return(_preloadFunc());
    }

    // The oldest free object, or a new one; none (with the error line) when empty and nothing can make one.
    T* Get() {
        T* item = nullptr;
        if (!_pool.empty()) {
            item = _pool.front();
            _pool.pop_front();
        } else if (_preloadFunc) {
            item = _preloadFunc();
        } else {
            engine::Debug::LogError("Preload Func is null");
            return nullptr;
        }
        if (_getAction) _getAction(item);
        _active.push_back(item);
        return item;
    }

    // An object that is already free is left as it is, with an error line.
    void Return(T* item) {
        if (!item) return;
        if (std::find(_pool.begin(), _pool.end(), item) != _pool.end()) {
            engine::Debug::LogError("Pool: returned an object that is already free");
            return;
        }
        if (_returnAction) _returnAction(item);
        _pool.push_back(item);
        auto it = std::find(_active.begin(), _active.end(), item);
        if (it != _active.end()) _active.erase(it);
    }

    void ReturnAll() {
        auto snapshot = _active;
        for (T* item : snapshot) Return(item);
    }

    const std::deque<T*>& FreeObjects() const { return _pool; }
    const std::vector<T*>& ActiveObjects() const { return _active; }

private:
    PreloadFunc _preloadFunc;
    Action _returnAction;
    Action _getAction;
    std::deque<T*> _pool;
    std::vector<T*> _active;
};

} // namespace game::PoolBase
