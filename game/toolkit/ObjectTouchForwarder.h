// ObjectTouchForwarder<Poller>: hands every new finger's own record to the best matching
// sub-controller of its `touchTag`, with no limit on fingers. `Poller` decides when touches
// are read (after the fixed steps, or after the frame's updates).
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/MultipleTouchController.h"
#include "game/toolkit/SubMultipleTouchController.h"

template <class Poller>
class ObjectTouchForwarder : public Poller {
public:
    void Awake() override {
        this->multiTouchController.registerNewTouch =
            [this](MultipleTouchController::Touch& touch) {
                SubMultipleTouchController::Forward(touchTag, touch);
            };
    }
    void Visit(FieldVisitor& v) override { v("touchTag", touchTag); }

    std::string touchTag;
};
