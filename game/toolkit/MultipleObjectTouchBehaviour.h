// MultipleObjectTouchBehaviour: a frame-polled dispatcher that forwards one finger at a time
// to the best matching sub-controller of its `touchTag`; a second finger going down ends the
// forwarded drag.
#pragma once

#include <string>

#include "game/toolkit/MultipleTouchBehaviour.h"

class MultipleObjectTouchBehaviour : public MultipleTouchBehaviour {
    LOODASH_COMPONENT("MultipleObjectTouchBehaviour")

public:
    void Awake() override;
    void Visit(FieldVisitor& v) override;

    std::string touchTag;
    int count = 0;
    MultipleTouchController::Touch* currentTouch = nullptr;

private:
    void RegisterNewTouch(MultipleTouchController::Touch& touch);
    void ForwardToSubController(MultipleTouchController::Touch& touch);
};
