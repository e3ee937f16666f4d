// Trigger and collision contacts: who makes them, begin/stay/end in the fixed step for
// moving objects, ends at once when a collider leaves, and callbacks that change the world.
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {
// Records contact callbacks as text so that tests can check who was told what, how often and in
// which order. Tests put a log on one or both sides of a pair, run frames, then read the entries;
// collision callbacks also keep their contact data. Beginnings need frames to run, because
// contacts are found in the fixed step, while switching a collider off must report its exit with
// no frame in between. A shared set-up provides a pair that already touches, for the tests about
// contacts ending and starting again.
class ContactLog : public Behaviour {
    LOODASH_COMPONENT("ContactLog")

public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D* other) override { Add("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Add("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Collide("hit", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Collide("touch", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Collide("part", c); }

    // Counts entries for one event whatever the other collider's name. Searching backwards from
    // position 0 can match at the start alone, and the added space stops one event name from
    // matching a longer one.
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e.rfind(event + " ", 0) == 0;
        return n;
    }

private:
    // The name is copied into the entry, so the log can still be read after the other collider is
    // destroyed.
    void Add(const char* what, Collider2D* other) {
        events.push_back(std::string(what) + " " + other->name());
    }
    // A collision goes into both lists but a trigger goes into events alone, so indexes in the two
    // lists agree only while no trigger has been logged.
    void Collide(const char* what, const Collision2D& c) {
        Add(what, c.collider);
        collisions.push_back(c);
    }
};

// Moves its object each frame, as a tween would.
class Slider : public Behaviour {
    LOODASH_COMPONENT("Slider")

public:
    Vector2 step;
    // The step is per frame and not scaled by time, so the distance covered is the number of
    // frames times the step.
    void Update() override {
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
    }
};

enum class Leave { Disable, Deactivate, DestroyCollider, DestroyObject };
}  // namespace

class ContactTest : public PhysicsTest {
protected:
    // A trigger zone at the origin and a kinematic body overlapping it.
    void SetUpTouchingPair() {
        // The zone spans x -0.5..0.5 and the mover 0..1, so they overlap by half a width before
        // the first step.
        zone = Box("zone", {0, 0}, {1, 1});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<ContactLog>();
        mover = Box("mover", {0.5f, 0}, {1, 1});
        mover->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        moverLog = mover->gameObject()->AddComponent<ContactLog>();
        Frames(3);
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_EQ(zoneLog->Count("enter"), 1);
    }

    // These stay null until the shared set-up or the test itself fills them.
    BoxCollider2D* zone = nullptr;
    BoxCollider2D* mover = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* moverLog = nullptr;
};

TEST_F(ContactTest, TriggerBeginsStaysAndEndsForABodyMovedEachFrame) {
    zone = Box("zone", {0, 0}, {1, 1});
    zone->SetIsTrigger(true);
    zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    mover = Box("mover", {-3, 0}, {1, 1});
    mover->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // Boxes of width 1 overlap while their centres are less than 1 apart. Starting at -3 with 0.1
    // per frame, the mover is at -1.5 after 15 frames, overlaps from about frame 20 to 40, and is
    // at 3 after 60.
    mover->gameObject()->AddComponent<Slider>()->step = {0.1f, 0};
    moverLog = mover->gameObject()->AddComponent<ContactLog>();

    Frames(15);  // still 1.5 apart
    EXPECT_TRUE(zoneLog->events.empty());
    Frames(45);  // through the zone and out on the other side
    for (ContactLog* log : {zoneLog, moverLog}) {
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_EQ(log->Count("exit"), 1);
        // A loose lower bound, because stays follow fixed steps and not frames, so the exact
        // number depends on the frame length.
        EXPECT_GT(log->Count("stay"), 5);
        EXPECT_EQ(log->events.front().substr(0, 5), "enter");
        EXPECT_EQ(log->events.back().substr(0, 4), "exit");
    }
    EXPECT_EQ(zoneLog->events.front(), "enter mover");
    EXPECT_EQ(moverLog->events.front(), "enter zone");
    size_t before = zoneLog->events.size();
    Frames(10);
    EXPECT_EQ(zoneLog->events.size(), before);
}

TEST_F(ContactTest, TriggerContactNeedsABodyOfAnyType) {
    BoxCollider2D* a = Box("a", {0, 0}, {1, 1});
    a->SetIsTrigger(true);
    ContactLog* log = a->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* b = Box("b", {0.5f, 0}, {1, 1});
    Frames(3);
    EXPECT_TRUE(log->events.empty());
    // Even a static body is enough for a trigger pair; without any body the same overlap stayed
    // silent above.
    b->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Frames(3);
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->collisions.size(), 0u);
}

TEST_F(ContactTest, CollisionContactNeedsADynamicBody) {
    BoxCollider2D* ground = Box("ground", {0, 0}, {4, 1});
    ContactLog* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    // The crate's bottom is at 0.4 and the ground's top at 0.5, so they overlap by 0.1 from the
    // start. The silence while the crate is kinematic therefore comes from its body type and not
    // from a gap.
    BoxCollider2D* crate = Box("crate", {0, 0.9f}, {1, 1});
    auto* body = crate->gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    ContactLog* crateLog = crate->gameObject()->AddComponent<ContactLog>();
    Frames(3);
    EXPECT_TRUE(crateLog->events.empty());

    body->SetBodyType(RigidbodyType2D::Dynamic);
    // Without gravity the crate's velocity is just the one set below, which makes the relative
    // velocity exact: ground 0 minus crate 0.5 gives -0.5.
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.5f, 0});
    Frames(3);
    EXPECT_EQ(crateLog->Count("hit"), 1);
    EXPECT_EQ(groundLog->Count("hit"), 1);
    // In the record the crate hears, collider is the ground and otherCollider the crate itself;
    // rigidbody is null because the ground has no body. The reference points into the log's
    // vector, so no frame may run while it is in use.
    const Collision2D& seen = crateLog->collisions.front();
    EXPECT_EQ(seen.collider, ground);
    EXPECT_EQ(seen.otherCollider, crate);
    EXPECT_EQ(seen.gameObject, ground->gameObject());
    EXPECT_EQ(seen.otherRigidbody, body);
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_VEC_NEAR(seen.relativeVelocity, Vector2(-0.5f, 0), 1e-5f);
    ASSERT_GT(seen.contactCount(), 0);
    // Normals point from the other collider to this one: up for the crate, down for the ground.
    EXPECT_VEC_NEAR(seen.contacts.front().normal, Vector2(0, 1), 1e-5f);
    EXPECT_VEC_NEAR(groundLog->collisions.front().contacts.front().normal, Vector2(0, -1), 1e-5f);
    EXPECT_LT(seen.contacts.front().separation, 0.0f);
}

class ContactEndTest : public ContactTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(ContactEndTest, LeavingEndsTheContact) {
    SetUpTouchingPair();
    switch (GetParam()) {
        case Leave::Disable:
            mover->SetEnabled(false);
            break;
        case Leave::Deactivate:
            mover->gameObject()->SetActive(false);
            break;
        case Leave::DestroyCollider:
            Object::Destroy(mover);
            break;
        case Leave::DestroyObject:
            Object::Destroy(mover->gameObject());
            break;
    }
    bool deferred = GetParam() == Leave::DestroyCollider || GetParam() == Leave::DestroyObject;
    // Disabling ends it at once; a destroy at the end of the frame it was asked in.
    if (deferred) {
        EXPECT_EQ(zoneLog->Count("exit"), 0);
        Frames(1);
    }
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    EXPECT_EQ(zoneLog->events.back(), "exit mover");
    // The leaving object hears it only when its collider was switched off, not while it is
    // being deactivated or torn down.
    if (GetParam() != Leave::DestroyObject) {
        // The log goes down with its object, so moverLog may not be read after DestroyObject.
        // After DestroyCollider the object and its log are still there.
        EXPECT_EQ(moverLog->Count("exit"), GetParam() == Leave::Disable ? 1 : 0);
    }
    // This point is inside the mover but outside the zone, so a null answer shows that the mover
    // has left queries as well.
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), nullptr);
    Frames(5);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    EXPECT_EQ(zoneLog->events.back(), "exit mover");
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactEndTest,
                         ::testing::Values(Leave::Disable, Leave::Deactivate,
                                           Leave::DestroyCollider, Leave::DestroyObject));

TEST_F(ContactTest, AColliderBackInTheWorldBeginsAgain) {
    SetUpTouchingPair();
    mover->SetEnabled(false);
    // No step runs between off and on, yet this counts as an end and a new beginning: disabling
    // closes the contact at once, and the next step finds the pair afresh.
    mover->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(zoneLog->Count("enter"), 2);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
}

namespace {
// Turns another collider off from inside its own contact callback.
class Switch : public Behaviour {
    LOODASH_COMPONENT("Switch")

public:
    // Must be set before the first frame runs, as the callback uses it without a null check.
    Collider2D* door = nullptr;
    void OnTriggerEnter2D(Collider2D*) override { door->SetEnabled(false); }
};
}  // namespace

TEST_F(ContactTest, ContactEndedByACallbackBeforeItsBeginIsNeverReported) {
    // One step brings the trap into both the switch and the door.
    BoxCollider2D* trap = Box("trap", {0, 0}, {1, 1});
    trap->SetIsTrigger(true);
    trap->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    ContactLog* trapLog = trap->gameObject()->AddComponent<ContactLog>();
    // The trap spans x -0.5..0.5 and overlaps the pad (0..1) and the door (-1..0) in the same
    // step. The pad's enter has to be delivered first; its callback then removes the door while
    // the door's own enter is still waiting, so neither side hears an enter or an exit for that
    // pair.
    BoxCollider2D* pad = Box("pad", {0.5f, 0}, {1, 1});
    BoxCollider2D* door = Box("door", {-0.5f, 0}, {1, 1});
    pad->gameObject()->AddComponent<Switch>()->door = door;
    ContactLog* doorLog = door->gameObject()->AddComponent<ContactLog>();
    Frames(3);
    EXPECT_FALSE(door->enabled());
    EXPECT_TRUE(doorLog->events.empty());
    // The exact list, with its single stay, depends on how many fixed steps three frames hold.
    EXPECT_EQ(trapLog->events, (std::vector<std::string>{"enter pad", "stay pad"}));
}

TEST_F(ContactTest, BodyOnAParentHearsItsChildCollidersAndTheyNeverTouchEachOther) {
    GameObject* character = Place("character", {0, 0}, 0);
    character->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    ContactLog* characterLog = character->AddComponent<ContactLog>();
    for (const char* part : {"head", "feet"}) {
        // Both children sit at the parent's origin and overlap fully, but they belong to the same
        // body and so form no contact with each other.
        auto* c = GameObject::Create(part, character->transform())->AddComponent<BoxCollider2D>();
        c->SetIsTrigger(true);
    }
    Frames(3);
    EXPECT_TRUE(characterLog->events.empty());
    // The coin has no body of its own; the character's is enough for both pairs.
    Box("coin", {0.2f, 0}, {0.5f, 0.5f});
    Frames(2);
    EXPECT_EQ(characterLog->Count("enter"), 2);  // one contact per collider pair
}

TEST_F(ContactTest, BodiesMoveByVelocityAndDynamicOnesFall) {
    auto* falling = Place("falling", {0, 0}, 0)->AddComponent<Rigidbody2D>();
    auto* drifting = Place("drifting", {0, 0}, 0)->AddComponent<Rigidbody2D>();
    drifting->SetBodyType(RigidbodyType2D::Kinematic);
    drifting->SetVelocity({1, 0});
    auto* fixed = Place("fixed", {0, 0}, 0)->AddComponent<Rigidbody2D>();
    fixed->SetBodyType(RigidbodyType2D::Static);
    fixed->SetVelocity({1, 0});
    // Frame time equals the fixed step of 0.02, so 50 frames make 50 steps and one second in
    // total.
    Frames(50, Time::fixedDeltaTime());  // one fixed step per frame
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
    // Each step adds gravity, then moves: y = -g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(falling->position().y, -9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_VEC_NEAR(drifting->position(), Vector2(1, 0), 1e-4f);
    // Zero tolerance: a static body must ignore its velocity entirely.
    EXPECT_VEC_NEAR(fixed->position(), Vector2(0, 0), 0.0f);
}
