// Begin, stay and end of contacts, and their delivery to behaviours.
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/scene/GameObject.h"

namespace {
// Compares the latest touches with the stored contacts and tells behaviours on both sides what
// began, goes on or ended. Update swaps in the new contacts, then reports exits before enters and
// stays; EndContactsOf ends a collider's contacts outside that cycle. Both lead through Report to
// ReportTo, which picks the callback by phase. Callbacks may change contacts_ at any point, so
// delivery works from copies and keys, never from live iterators.
struct Callbacks {
    const char* triggerName;
    void (Behaviour::*trigger)(Collider2D*);
    const char* collisionName;
    void (Behaviour::*collision)(const Collision2D&);
};

// Indexed by ContactTracker::Phase.
const Callbacks kCallbacks[] = {
    {"OnTriggerEnter2D", &Behaviour::OnTriggerEnter2D, "OnCollisionEnter2D",
     &Behaviour::OnCollisionEnter2D},
    {"OnTriggerStay2D", &Behaviour::OnTriggerStay2D, "OnCollisionStay2D",
     &Behaviour::OnCollisionStay2D},
    {"OnTriggerExit2D", &Behaviour::OnTriggerExit2D, "OnCollisionExit2D",
     &Behaviour::OnCollisionExit2D},
};

void AddListeners(const GameObject* object, std::vector<Behaviour*>& out) {
    for (auto& component : object->components()) {
        if (!component->isBehaviour()) continue;
        auto* behaviour = static_cast<Behaviour*>(component.get());
        if (behaviour->awoken() && behaviour->isActiveAndEnabled()) out.push_back(behaviour);
    }
}

// Behaviours of the collider's object, and of its body's object when that is a parent.
std::vector<Behaviour*> Listeners(const Collider2D* collider) {
    // Gathered before any callback runs, so a behaviour added by one is not called in the same
    // round.
    std::vector<Behaviour*> listeners;
    AddListeners(collider->gameObject(), listeners);
    Rigidbody2D* body = collider->attachedRigidbody();
    // With the body on the collider's own object, its behaviours are already listed and would hear
    // everything twice.
    if (body && body->gameObject() != collider->gameObject())
        AddListeners(body->gameObject(), listeners);
    return listeners;
}

Vector2 VelocityOf(const Rigidbody2D* body) {
    return body ? body->velocity() : Vector2::zero();
}
}  // namespace

void ContactTracker::Update(std::map<Key, Touch> touches) {
    std::vector<Contact> ended;
    for (auto& [key, contact] : contacts_) {
        auto now = touches.find(key);
        // A change of kind ends the old contact and begins a new one: a collision that turns into
        // a trigger gives OnCollisionExit2D, then OnTriggerEnter2D.
        bool gone = now == touches.end() || now->second.trigger != contact.trigger;
        // A contact whose Enter was never announced ends silently, so no Exit comes without an
        // Enter.
        if (gone && contact.announced) ended.push_back(contact);
    }
    std::map<Key, Contact> next;
    std::vector<std::pair<Key, Phase>> current;
    for (auto& [key, touch] : touches) {
        auto before = contacts_.find(key);
        // Without the announced test, a contact still waiting for its Enter would start with a
        // Stay.
        bool kept = before != contacts_.end() && before->second.trigger == touch.trigger &&
                    before->second.announced;
        next[key] = {touch.a, touch.b, touch.trigger, std::move(touch.points), kept};
        current.emplace_back(key, kept ? Phase::Stay : Phase::Enter);
    }
    // Replaced before the first callback, so a collider leaving during one is removed from the new
    // contacts and Announce skips them.
    contacts_ = std::move(next);
    for (const Contact& contact : ended)
        Report(contact, Phase::Exit);
    for (auto& [key, phase] : current)
        Announce(key, phase);
}

void ContactTracker::EndContactsOf(int serial, Notify notify) {
    // Contacts are copied and erased first and reported after the loop, so callbacks cannot
    // invalidate the iterator.
    std::vector<std::pair<Contact, const Collider2D*>> ended;  // with the leaving collider
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first != serial && it->first.second != serial) {
            ++it;
            continue;
        }
        const Contact& contact = it->second;
        if (contact.announced)
            ended.emplace_back(contact,
                               it->first.first == serial ? contact.a.get() : contact.b.get());
        it = contacts_.erase(it);
    }
    if (notify == Notify::Nobody) return;
    // With OtherSide the leaving collider is passed as the silent one; otherwise both sides hear
    // the exit.
    for (auto& [contact, leaver] : ended)
        Report(contact, Phase::Exit, notify == Notify::OtherSide ? leaver : nullptr);
}

void ContactTracker::Announce(const Key& key, Phase phase) {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) return;  // ended by an earlier callback of this step
    // Set before the callbacks run: if an Enter callback removes one of the colliders,
    // EndContactsOf finds the contact announced and can send its Exit.
    if (phase == Phase::Enter) it->second.announced = true;
    Contact contact = it->second;  // callbacks may change the map
    Report(contact, phase);
}

void ContactTracker::Report(const Contact& contact, Phase phase, const Collider2D* silent) {
    Collider2D* a = contact.a.get();
    Collider2D* b = contact.b.get();
    // A callback needs both colliders, so if either is gone neither side is told.
    if (!a || !b) return;
    // Stored normals point from a to b, while a listener expects them to point from the other
    // collider to its own. A stored (0, 1) reaches a as (0, -1) and b unchanged.
    if (a != silent) ReportTo(a, b, contact, phase, -1.0f);
    if (b != silent) ReportTo(b, a, contact, phase, 1.0f);
}

void ContactTracker::ReportTo(Collider2D* self, Collider2D* other, const Contact& contact,
                              Phase phase, float normalSign) {
    const Callbacks& calls = kCallbacks[static_cast<int>(phase)];
    Collision2D collision;
    if (!contact.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject = other->gameObject();
        // Uses the velocities at delivery, with a missing body counted as at rest: other (3, 0)
        // and own (1, 0) give (2, 0).
        collision.relativeVelocity =
            VelocityOf(collision.rigidbody) - VelocityOf(collision.otherRigidbody);
        if (phase != Phase::Exit)
            for (ContactPoint2D point : contact.points) {
                // The point is a copy, so flipping its normal leaves the contact intact for the
                // other side.
                point.normal *= normalSign;
                collision.contacts.push_back(point);
            }
    }
    for (Behaviour* listener : Listeners(self)) {
        if (!listener->isActiveAndEnabled()) continue;  // an earlier callback switched it off
        if (contact.trigger)
            GuardCallback(listener, calls.triggerName, [&] { (listener->*calls.trigger)(other); });
        else
            GuardCallback(listener, calls.collisionName,
                          [&] { (listener->*calls.collision)(collision); });
    }
}
