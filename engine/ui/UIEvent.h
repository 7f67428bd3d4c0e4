#pragma once
// A list of listeners that a widget calls when something happens (a click,
// an edit, a new value). Listeners are eng::Callback values, so a listener
// bound to a script does nothing once the script is gone, and a listener can
// be removed by an equal callback. Invoke calls the listeners present when
// it starts, in the order they were added.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Callback.h"

namespace eng {

template <class... A>
class UIEvent {
public:
    using Listener = Callback<void(A...)>;

    // Adds a listener (an empty one is ignored) and hands it back. Listeners
    // whose script is gone are dropped here and on removal.
    Listener AddListener(Listener listener) {
        EraseDead(listeners_);
        if (listener) listeners_.push_back(listener);
        return listener;
    }
    // A plain function: the returned callback removes it again.
    Listener AddListener(std::function<void(A...)> fn) {
        if (!fn) return {};
        return AddListener(Listener::From(std::move(fn)));
    }
    // Removes every listener equal to this one.
    void RemoveListener(const Listener& listener) {
        EraseDead(listeners_);
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(A... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
