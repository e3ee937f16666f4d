// TriggerCallback2D: forwards the trigger contacts of its object to action lists, with the
// own object and the other collider. Contacts with an object that is (or sits below) a
// TriggerCallback2D marked `Viewless` are ignored, so helper zones do not report each other.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"

class Collider2D;
class GameObject;

class TriggerCallback2D : public Behaviour {
    LOODASH_COMPONENT("TriggerCallback2D")

public:
    using Contact = ActionList<GameObject*, Collider2D*>;

    void Visit(FieldVisitor& v) override { v("Viewless", Viewless); }
    void OnTriggerEnter2D(Collider2D* other) override { Report(onContactEnter, other); }
    void OnTriggerStay2D(Collider2D* other) override { Report(onContactStay, other); }
    void OnTriggerExit2D(Collider2D* other) override { Report(onContactExit, other); }

    Contact onContactEnter;
    Contact onContactStay;
    Contact onContactExit;
    bool Viewless = false;

private:
    void Report(const Contact& list, Collider2D* other);
};
