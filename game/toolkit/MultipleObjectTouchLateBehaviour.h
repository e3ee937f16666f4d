// MultipleObjectTouchLateBehaviour: hands every new finger's own record to the best
// matching sub-controller of its `touchTag`, with no limit on fingers. Depends on
// MultipleTouchLateBehaviour and SubMultipleTouchController.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "game/toolkit/MultipleTouchLateBehaviour.h"
#include "game/toolkit/SubMultipleTouchController.h"

class MultipleObjectTouchLateBehaviour : public MultipleTouchLateBehaviour {
    LOODASH_COMPONENT("MultipleObjectTouchLateBehaviour")

public:
    void Awake() override {
        multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& touch) {
            SubMultipleTouchController::Forward(touchTag, touch);
        };
    }
    void Visit(FieldVisitor& v) override { v("touchTag", touchTag); }

    std::string touchTag;
};
