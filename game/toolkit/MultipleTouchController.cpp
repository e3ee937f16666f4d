// MultipleTouchController: routing of touch phases to the per-finger records.
#include "game/toolkit/MultipleTouchController.h"

#include <algorithm>

#include "engine/input/Input.h"

// Turns touch phases into callbacks on per-finger records. Platform touches and the emulated mouse
// finger both end in the same three steps: register, drag, end. During registration the owner's
// registerNewTouch must add a start handler, or the record is removed again. Phases other than
// began, moved and stationary, such as a cancelled touch, end the finger.
void MultipleTouchController::touchUpdate(TouchPhase phase, int fingerId, Vector2 position) {
    switch (phase) {
        case TouchPhase::Began:
            _registerNewTouch(fingerId, position);
            break;
        case TouchPhase::Moved:
            _dragging(fingerId, position);
            break;
        case TouchPhase::Stationary:
            break;
        default:
            _touchEnd(fingerId, position);
            break;
    }
}

void MultipleTouchController::touchUpdate(const ::Touch& touch) {
    touchUpdate(touch.phase, touch.fingerId, touch.position);
}

void MultipleTouchController::_registerNewTouch(int id, Vector2 position) {
    // Ends a leftover record with the same id first, which keeps at most one record per finger for
    // Find.
    if (Find(id)) _touchEnd(id, position);
    auto record = std::make_shared<Touch>();
    record->fingerID = id;
    record->lastPosition = position;
    touches.push_back(record);
    if (registerNewTouch) registerNewTouch(*record);
    // A finger nobody claims is dropped, so its later events find no record.
    if (record->onTouchStart.empty()) {
        Remove(record);
        return;
    }
    record->onTouchStart(position);
}

void MultipleTouchController::_dragging(int id, Vector2 position) {
    // This shared copy keeps the record alive even if a drag handler releases the touches.
    std::shared_ptr<Touch> record = Find(id);
    if (!record || record->freezing) return;
    // Handlers run before lastPosition is updated, so one that reads the record can work out the
    // step: from x = 10 to x = 14 it is 4.
    record->onDragging(position);
    record->lastPosition = position;
}

void MultipleTouchController::_touchEnd(int id, Vector2 position) {
    std::shared_ptr<Touch> record = Find(id);
    if (!record) return;
    // Removed before the handlers run, so a handler that calls releaseAllTouch does not end this
    // finger a second time.
    Remove(record);
    record->onTouchEnd(position);
    record->lastPosition = position;
}

void MultipleTouchController::releaseAllTouch() {
    // Takes the front anew each time, because _touchEnd erases from the vector and would
    // invalidate an iterator.
    while (!touches.empty()) {
        const std::shared_ptr<Touch> first = touches.front();
        _touchEnd(first->fingerID, first->lastPosition);
    }
}

std::shared_ptr<MultipleTouchController::Touch> MultipleTouchController::Find(int id) const {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [id](const auto& record) { return record->fingerID == id; });
    return it == touches.end() ? nullptr : *it;
}

void MultipleTouchController::Remove(const std::shared_ptr<Touch>& record) {
    touches.erase(std::remove(touches.begin(), touches.end(), record), touches.end());
}

void MultipleTouchController::pollPlatformInput(bool acceptPress, Vector3& lastMousePosition) {
    if (Input::touchCount() > 0) {
        for (const ::Touch& touch : Input::touches()) {
            // Only new presses are filtered. Moves and ends must still reach accepted fingers, and
            // those of a refused finger find no record and do nothing.
            if (touch.phase == TouchPhase::Began && !acceptPress) continue;
            touchUpdate(touch);
        }
        // Real touches take precedence, so the mouse is not read in a frame that has them.
        return;
    }
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    const bool released = Input::GetMouseButtonUp(0);
    // The release is handled before the press, so a frame with both closes the old record and then
    // opens a new one.
    if (released) _touchEnd(-1, position);
    if (Input::GetMouseButtonDown(0) && acceptPress) {
        _registerNewTouch(-1, position);
        lastMousePosition = mouse;
        return;
    }
    if (!released && Input::GetMouseButton(0) &&
        (mouse.x != lastMousePosition.x || mouse.y != lastMousePosition.y)) {
        _dragging(-1, position);
    }
}
