// PointerEventData: what the event system tells a pointer handler about one press, release,
// click or wheel turn: which pointer, where (screen pixels, origin bottom left), and which objects
// the press involved.
#pragma once

#include "engine/base/Vector2.h"

class GameObject;

// A touch always reports Left, as a phone's finger does.
enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;  // the finger id; the primary pointer (mouse button 0) is finger 0
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 pressPosition;
    GameObject* hitObject = nullptr;    // top-most UI element under the pointer now
    GameObject* pressObject = nullptr;  // the object that took the press
    Vector2 scrollDelta;                // a wheel turn, in notches (scroll events only)
};
