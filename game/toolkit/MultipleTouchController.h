// MultipleTouchController: one record per active finger with start, drag and end callbacks.
// A polling behaviour feeds it platform touches (or the emulated mouse finger -1) and the
// owner attaches handlers to each new finger in `registerNewTouch`.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/input/Touch.h"

class MultipleTouchController {
public:
    // Several handlers, called in the order they were added.
    class Callback {
    public:
        void Add(std::function<void(Vector2)> handler) { handlers_.push_back(std::move(handler)); }
        bool empty() const { return handlers_.empty(); }
        void operator()(Vector2 position) const {
            for (const auto& handler : handlers_)
                handler(position);
        }

    private:
        std::vector<std::function<void(Vector2)>> handlers_;
    };

    struct Touch {
        bool freezing = false;
        int fingerID = -1;
        Callback onTouchStart;
        Callback onDragging;
        Callback onTouchEnd;
        Vector2 lastPosition;
    };

    void touchUpdate(TouchPhase phase, int fingerId, Vector2 screenPosition);
    void touchUpdate(const ::Touch& touch);
    void _registerNewTouch(int id, Vector2 screenPosition);
    void _dragging(int id, Vector2 screenPosition);
    void _touchEnd(int id, Vector2 screenPosition);
    void releaseAllTouch();
    // Reads this frame's platform touches, or emulates finger -1 from the primary mouse
    // button. A refused press (and a refused touch start) is ignored; `lastMousePosition`
    // keeps the press position, so a moved-and-held mouse drags every frame.
    void pollPlatformInput(bool acceptPress, Vector3& lastMousePosition);

    // Shared so a record outlives its removal while its end handlers run.
    std::vector<std::shared_ptr<Touch>> touches;
    std::function<void(Touch&)> registerNewTouch;

private:
    std::shared_ptr<Touch> Find(int id) const;
    void Remove(const std::shared_ptr<Touch>& record);
};
