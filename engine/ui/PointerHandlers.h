// Pointer handlers: the interfaces a component implements to hear the event system. A press
// goes to the first object, from the element under the pointer up through its parents, that
// has an enabled component handling it; the release goes to that same object; the click
// only when the release lands on the element that took the press. A mouse wheel turn goes to
// the first object from the element under the pointer up that handles scrolling.
#pragma once

#include "engine/ui/PointerEventData.h"

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // eventData.scrollDelta holds the turn in notches (y positive away from the player).
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};
