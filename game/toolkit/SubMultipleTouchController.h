// SubMultipleTouchController: a scene piece that a touch dispatcher may hand a new finger to.
// Dispatchers pick, among the live sub-controllers of their tag that match the finger's
// start, the one with the highest `order` (the later woken on a tie).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/toolkit/MultipleTouchController.h"

class SubMultipleTouchController : public Behaviour {
public:
    ~SubMultipleTouchController() override;
    void Awake() override;
    void Visit(FieldVisitor& v) override;

    // Whether this sub-controller takes a finger starting at `screenPosition`.
    virtual bool isMatch(Vector2 screenPosition) = 0;

    // The chosen sub-controller for a finger of dispatcher `tag`, or none.
    static SubMultipleTouchController* Choose(const std::string& tag, Vector2 screenPosition);
    // Hands `touch` to the chosen sub-controller; without a candidate nothing happens.
    static void Forward(const std::string& tag, MultipleTouchController::Touch& touch);

    int order = 0;
    std::string parentTag;
    std::function<void(MultipleTouchController::Touch&)> registerNewTouch;
    static inline std::vector<SubMultipleTouchController*> subTouchs;
};
