// SubMultipleTouchController: the process-wide registry and the choice by tag, hit and order.
#include "game/toolkit/SubMultipleTouchController.h"

#include <algorithm>

#include "engine/reflect/FieldVisitor.h"

SubMultipleTouchController::~SubMultipleTouchController() {
    subTouchs.erase(std::remove(subTouchs.begin(), subTouchs.end(), this), subTouchs.end());
}

void SubMultipleTouchController::Awake() {
    subTouchs.push_back(this);
}

void SubMultipleTouchController::Visit(FieldVisitor& v) {
    v("order", order);
    v("parentTag", parentTag);
}

SubMultipleTouchController* SubMultipleTouchController::Choose(const std::string& tag,
                                                               Vector2 screenPosition) {
    SubMultipleTouchController* chosen = nullptr;
    // ">=" keeps the later woken of equal orders, as a stable sort's last element would.
    for (SubMultipleTouchController* sub : subTouchs) {
        if (sub->parentTag != tag || !sub->isMatch(screenPosition)) continue;
        if (!chosen || sub->order >= chosen->order) chosen = sub;
    }
    return chosen;
}

void SubMultipleTouchController::Forward(const std::string& tag,
                                         MultipleTouchController::Touch& touch) {
    SubMultipleTouchController* chosen = Choose(tag, touch.lastPosition);
    if (chosen && chosen->registerNewTouch) chosen->registerNewTouch(touch);
}
