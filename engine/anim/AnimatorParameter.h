// AnimatorParameter: a named input of an Animator that its transitions test. A bool holds
// its value until set again; a trigger is set, then used up by the transition it fires.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"

struct AnimatorParameter {
    enum class Type { Bool, Trigger };

    std::string name;
    Type type = Type::Bool;
    bool defaultBool = false;

    void Visit(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("defaultBool", defaultBool);
    }
};

LOODASH_ENUM_NAMES(AnimatorParameter::Type, "Bool", "Trigger");
