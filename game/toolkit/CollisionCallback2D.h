// CollisionCallback2D: forwards the collisions of its object to action lists, with the own
// object and the collision. A collision with an object that is (or sits below) a
// CollisionCallback2D marked `Viewless` is not reported when it begins; its continuation and
// end still are.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"

class Collision2D;
class GameObject;

class CollisionCallback2D : public Behaviour {
    LOODASH_COMPONENT("CollisionCallback2D")

public:
    using Contact = ActionList<GameObject*, const Collision2D&>;

    void Visit(FieldVisitor& v) override { v("Viewless", Viewless); }
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override {
        onCollideStay.Invoke(gameObject(), collision);
    }
    void OnCollisionExit2D(const Collision2D& collision) override {
        onCollideExit.Invoke(gameObject(), collision);
    }

    Contact onCollideEnter;
    Contact onCollideStay;
    Contact onCollideExit;
    bool Viewless = false;
};
