// AnimationSignal: a list of handlers for one kind of animation event (start, end,
// complete, user event), on a track entry or on a whole animation state. Handlers added
// while the signal is raised wait for the next raise.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class AnimationSignal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id that removes the handler again.
    int Add(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    bool empty() const { return handlers_.empty(); }

    void Raise(Args... args) const {
        auto handlers = handlers_;  // a handler may add or remove handlers
        for (auto& [id, handler] : handlers)
            handler(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};
