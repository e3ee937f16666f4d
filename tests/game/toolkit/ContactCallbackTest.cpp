// TriggerCallback2D and CollisionCallback2D: contacts forwarded to action lists, and the
// Viewless marker that hides an object (or everything below it) from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/toolkit/CollisionCallback2D.h"
#include "game/toolkit/TriggerCallback2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {
// Sets up overlapping boxes, gives one of them callback lists, runs some physics frames and
// compares the strings that the listeners appended to `events`. The marker is a further callback
// component on the parent of the other box, so its Viewless flag must be looked up above the
// collider that was touched. A trigger ignores such a box from enter to exit, while a collision
// loses just its enter call. Listeners are added before the frames run, so the first contact is
// not missed.
class ContactCallbackTest : public PhysicsTest {
protected:
    // A kinematic box overlapping a box at the origin; `marker` goes on the box's parent.
    template <class Callback>
    Callback* MarkedParentOf(GameObject* child, bool viewless) {
        GameObject* parent = GameObject::Create("Group");
        child->transform()->SetParent(parent->transform());
        // The marker gets no listeners of its own; it matters to these tests through its flag
        // alone.
        auto* marker = parent->AddComponent<Callback>();
        marker->Viewless = viewless;
        return marker;
    }
    std::vector<std::string> events;
};

TEST_F(ContactCallbackTest, TriggerContactsReachTheListsWithTheOwnObjectAndTheOther) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {1, 1});
    zone->SetIsTrigger(true);
    auto* callback = zone->gameObject()->AddComponent<TriggerCallback2D>();
    callback->onContactEnter.AddListener([&](GameObject* self, Collider2D* other) {
        events.push_back("enter " + self->name() + " " + other->name());
    });
    callback->onContactExit.AddListener(
        [&](GameObject*, Collider2D* other) { events.push_back("exit " + other->name()); });
    // The zone covers x from -0.5 to 0.5 and the mover 0 to 1, so they overlap by half a unit from
    // the start and no movement is needed.
    BoxCollider2D* mover = Box("Mover", {0.5f, 0}, {1, 1});
    mover->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(3);
    // No frame follows, so the exit must be delivered inside this call.
    mover->gameObject()->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Zone Mover", "exit Mover"}));
}

TEST_F(ContactCallbackTest, TriggerWithAViewlessAncestorIsIgnoredEntirely) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {1, 1});
    zone->SetIsTrigger(true);
    auto* callback = zone->gameObject()->AddComponent<TriggerCallback2D>();
    // The same listener goes on the three lists, so a contact leaking through one of them is
    // enough to fail the test.
    for (auto* list :
         {&callback->onContactEnter, &callback->onContactStay, &callback->onContactExit})
        list->AddListener([&](GameObject*, Collider2D*) { events.push_back("contact"); });
    BoxCollider2D* helper = Box("Helper", {0.5f, 0}, {1, 1});
    helper->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    MarkedParentOf<TriggerCallback2D>(helper->gameObject(), true);
    Frames(3);
    helper->gameObject()->SetActive(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(ContactCallbackTest, CollisionWithAViewlessObjectSkipsOnlyItsBeginning) {
    // The crate's lower edge is at 0.4 and the ground's upper edge at 0.5, which makes them touch
    // at once.
    BoxCollider2D* crate = Box("Crate", {0, 0.9f}, {1, 1});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    auto* callback = crate->gameObject()->AddComponent<CollisionCallback2D>();
    callback->onCollideEnter.AddListener(
        [&](GameObject*, const Collision2D&) { events.push_back("enter"); });
    callback->onCollideStay.AddListener([&](GameObject*, const Collision2D&) {
        // Stay can arrive many times, depending on the steps run. Repeats are folded into one
        // entry so that the expected list doesn't depend on that number.
        if (events.empty() || events.back() != "stay") events.push_back("stay");
    });
    callback->onCollideExit.AddListener([&](GameObject* self, const Collision2D& c) {
        events.push_back("exit " + self->name() + " " + c.collider->name());
    });
    BoxCollider2D* ground = Box("Ground", {0, 0}, {4, 1});
    MarkedParentOf<CollisionCallback2D>(ground->gameObject(), true);
    Frames(3);
    // Throws the crate upwards, clear of the ground, to end the contact and bring the exit call.
    body->SetVelocity({0, 20});
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"stay", "exit Crate Ground"}));
}

TEST_F(ContactCallbackTest, CollisionWithAVisibleMarkerIsReportedFromItsBeginning) {
    BoxCollider2D* crate = Box("Crate", {0, 0.9f}, {1, 1});
    crate->gameObject()->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* callback = crate->gameObject()->AddComponent<CollisionCallback2D>();
    callback->onCollideEnter.AddListener([&](GameObject* self, const Collision2D& c) {
        events.push_back(self->name() + " hit " + c.collider->name());
    });
    // The marker sits on the ground's parent as before, but with Viewless false, which shows that
    // the flag hides the beginning and not the mere presence of the component.
    MarkedParentOf<CollisionCallback2D>(Box("Ground", {0, 0}, {4, 1})->gameObject(), false);
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"Crate hit Ground"}));
}
}  // namespace
