// MultipleObjectTouchLateBehaviour: hands every new finger's own record to the best
// matching sub-controller of its `touchTag`, with no limit on fingers.
#pragma once

#include "game/toolkit/MultipleTouchLateBehaviour.h"
#include "game/toolkit/ObjectTouchForwarder.h"

class MultipleObjectTouchLateBehaviour : public ObjectTouchForwarder<MultipleTouchLateBehaviour> {
    LOODASH_COMPONENT("MultipleObjectTouchLateBehaviour")
};
