// ActionList: an invokable list of callbacks, the form UI events take (a button's onClick,
// an event trigger's entries). Listeners run in the order they were added; a listener added
// or removed while the list runs takes effect from the next Invoke.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Debug.h"

template <class... Args>
class ActionList {
public:
    using Action = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty action is refused with an error (id 0).
    int AddListener(Action action) {
        if (!action) {
            Debug::LogError("ActionList.AddListener: the action is empty");
            return 0;
        }
        listeners_.push_back({nextId_, std::move(action)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto running = listeners_;  // listeners may change the list
        for (const Listener& l : running)
            l.action(args...);
    }

private:
    struct Listener {
        int id;
        Action action;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};
