// MultipleTouchBehaviour: the frame poll with its delay, UI-element gate and release on disable.
#include "game/toolkit/MultipleTouchBehaviour.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/EventTrigger.h"
#include "game/toolkit/FuncGO.h"

// With useEventTrigger set, the handlers added here keep pointerCount, and LateUpdate accepts new
// presses only while it is above zero.
void MultipleTouchBehaviour::Awake() {
    if (!useEventTrigger) return;
    FuncGO::addEventTrigger(transform(), EventTriggerType::PointerDown, [this] { ++pointerCount; });
    FuncGO::addEventTrigger(transform(), EventTriggerType::PointerUp, [this] { --pointerCount; });
}

void MultipleTouchBehaviour::LateUpdate() {
    // A delayFrame of 2 skips two calls and polls on the third; it runs down even while inUpdating
    // is false.
    if (delayFrame > 0) {
        --delayFrame;
        return;
    }
    if (!inUpdating) return;
    multiTouchController.pollPlatformInput(!useEventTrigger || pointerCount > 0, lastMousePosition);
}

// Polling stops while disabled, so held fingers are released now.
void MultipleTouchBehaviour::OnDisable() {
    multiTouchController.releaseAllTouch();
}

void MultipleTouchBehaviour::Visit(FieldVisitor& v) {
    v("useEventTrigger", useEventTrigger);
    v("delayFrame", delayFrame);
    v.state("pointerCount", pointerCount);
    v.state("inUpdating", inUpdating);
}
