// MultipleObjectTouchBehaviour: forwarding through a record of its own, so the dispatcher can
// cut the forwarded drag short when another finger lands.
#include "game/toolkit/MultipleObjectTouchBehaviour.h"

#include <memory>

#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/SubMultipleTouchController.h"

// Each new finger is counted until its end handler runs, and the first one down is also passed to
// a chosen sub-controller through a second record. The finger's own handlers relay to that record.
// The base Awake must still run, since it installs the pointer handlers.
void MultipleObjectTouchBehaviour::Awake() {
    MultipleTouchBehaviour::Awake();
    multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& touch) {
        RegisterNewTouch(touch);
    };
}

void MultipleObjectTouchBehaviour::Visit(FieldVisitor& v) {
    MultipleTouchBehaviour::Visit(v);
    v("touchTag", touchTag);
    v.state("count", count);
}

void MultipleObjectTouchBehaviour::RegisterNewTouch(MultipleTouchController::Touch& touch) {
    // Testing the count before it is raised means forwarding begins only when no other finger is
    // down.
    if (!currentTouch && count == 0) ForwardToSubController(touch);
    // Empty handlers keep the record alive so every finger is counted until it lifts.
    touch.onTouchStart.Add([](Vector2) {});
    touch.onDragging.Add([](Vector2) {});
    touch.onTouchEnd.Add([this](Vector2) { --count; });
    ++count;
}

void MultipleObjectTouchBehaviour::ForwardToSubController(MultipleTouchController::Touch& touch) {
    SubMultipleTouchController* chosen =
        SubMultipleTouchController::Choose(touchTag, touch.lastPosition);
    if (!chosen) return;
    // The outer pointer is shared by the three handlers, so a reset in one is seen by the others.
    auto held = std::make_shared<std::shared_ptr<MultipleTouchController::Touch>>(
        std::make_shared<MultipleTouchController::Touch>());
    (*held)->fingerID = touch.fingerID;
    (*held)->lastPosition = touch.lastPosition;
    if (chosen->registerNewTouch) chosen->registerNewTouch(**held);
    touch.onTouchStart.Add([held](Vector2 p) { (*held)->onTouchStart(p); });
    touch.onDragging.Add([this, held](Vector2 p) {
        if (!*held) return;
        // The forwarded finger is itself counted, so 1 means it is alone. At 2 its next drag ends
        // the relay.
        if (count <= 1) {
            (*held)->onDragging(p);
        } else {
            (*held)->onTouchEnd(p);
            held->reset();
        }
    });
    touch.onTouchEnd.Add([this, held](Vector2 p) {
        // A relay already cut short is null here, which keeps its end from being sent twice.
        if (*held) (*held)->onTouchEnd(p);
        currentTouch = nullptr;
    });
    currentTouch = &touch;
}
