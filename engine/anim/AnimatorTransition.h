// AnimatorTransition: a switch from one state (or from any state, with `from` = "*") to
// another, taken when every condition holds and, with `hasExitTime`, once the current clip
// has played to its end. A condition tests a bool parameter for true (If) or false (IfNot),
// or a trigger for being set (If).
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

struct AnimatorTransition {
    static constexpr const char* kAnyState = "*";

    struct Condition {
        enum class Mode { If, IfNot };
        std::string parameter;
        Mode mode = Mode::If;
        void Visit(FieldVisitor& v) {
            v("parameter", parameter);
            v("mode", mode);
        }
    };

    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;

    bool fromAnyState() const { return from == kAnyState; }

    void Visit(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
    }
};

LOODASH_ENUM_NAMES(AnimatorTransition::Condition::Mode, "If", "IfNot");
