// MultipleObjectTouchFixedStepBehaviour: hands every new finger's own record to the best
// matching sub-controller of its `touchTag`, with no limit on fingers.
#pragma once

#include "game/toolkit/MultipleTouchFixedStepBehaviour.h"
#include "game/toolkit/ObjectTouchForwarder.h"

class MultipleObjectTouchFixedStepBehaviour
    : public ObjectTouchForwarder<MultipleTouchFixedStepBehaviour> {
    LOODASH_COMPONENT("MultipleObjectTouchFixedStepBehaviour")
};
