// World membership, re-syncing, the fixed step and the overlap pass.
#include "engine/physics/PhysicsWorld.h"

#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderFixtures.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TreeQuery.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"

namespace {
// A null body counts as not dynamic, so colliders without a Rigidbody2D can be passed straight in.
bool IsDynamic(const Rigidbody2D* body) {
    return body && body->bodyType() == RigidbodyType2D::Dynamic;
}

// Whether two colliders in the world make a contact, and of which kind; `a` has a body.
bool MakesContact(const ColliderFixtures& a, const ColliderFixtures& b, bool& trigger) {
    // One trigger on either side is enough whatever the body types, because the caller guarantees
    // that `a` has a body. Two solid colliders need a dynamic body between them, so a kinematic
    // one against a collider without a body makes no contact.
    trigger = a.collider()->isTrigger() || b.collider()->isTrigger();
    return trigger || IsDynamic(a.body()) || IsDynamic(b.body());
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed, so that colliders freed at process exit still find it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    FrameLoop::AddHook(FrameLoop::Phase::Physics, [this] { Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::Register(Collider2D* collider) {
    // A second call for the same collider changes nothing. One that left and comes back gets a
    // fresh, higher serial, so its new contacts never share a key with its old ones.
    if (collider->fixtures_) return;
    fixtures_.push_back(std::make_unique<ColliderFixtures>(collider, nextSerial_++));
    collider->fixtures_ = fixtures_.back().get();
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    bool switchedOff = !collider->enabled();
    Remove(collider,
           switchedOff ? ContactTracker::Notify::BothSides : ContactTracker::Notify::OtherSide);
}

void PhysicsWorld::Forget(Collider2D* collider) {
    Remove(collider, ContactTracker::Notify::Nobody);
}

void PhysicsWorld::Remove(Collider2D* collider, ContactTracker::Notify notify) {
    ColliderFixtures* fixtures = collider->fixtures_;
    if (!fixtures) return;
    // Copied out now because the fixtures are freed by erase_if below, while the contacts are
    // still to be looked up by this serial.
    int serial = fixtures->serial();
    // The tree's user data points at the pieces these fixtures hold, so the proxies have to go
    // before the pieces are freed.
    fixtures->RemoveFrom(tree_);
    collider->fixtures_ = nullptr;
    std::erase_if(fixtures_, [fixtures](const auto& f) { return f.get() == fixtures; });
    boundsStale_ = true;
    // Last, so that callbacks see the collider already gone (and may add it back).
    contacts_.EndContactsOf(serial, notify);
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
    bodies_.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
    std::erase(bodies_, body);
}

void PhysicsWorld::SyncAll(int layerMask) {
    // Nothing moved and no shape changed since every collider was last brought up to date.
    const SyncStamp now{Transform::placementVersion(), ColliderFixtures::shapeVersion()};
    // This shortcut is valid for any mask, because the stamp is only stored after a pass over all
    // layers.
    if (now == syncedAll_) return;
    LayerMask layers = layerMask;
    for (auto& fixtures : fixtures_)
        if (layers.Contains(fixtures->object()->layer()) && fixtures->IsStale()) {
            fixtures->Rebuild(tree_);
            boundsStale_ = true;
        }
    // A masked pass may leave colliders on other layers stale, so it must not store the stamp.
    // `now` was read before the rebuilds, so a change made during them still causes another pass.
    if (layerMask == -1) syncedAll_ = now;
}

void PhysicsWorld::Sync(const Collider2D* collider) {
    if (!collider->fixtures_ || !collider->fixtures_->IsStale()) return;
    collider->fixtures_->Rebuild(tree_);
    boundsStale_ = true;
}

// The order matters: moving bodies changes transforms, SyncAll brings the pieces after them, and
// RefreshBody runs before FindTouches, which reads body() and simulated(). The touch map is
// complete before the tracker receives it.
void PhysicsWorld::Step(float seconds) {
    MoveBodies(seconds);
    SyncAll();
    for (auto& fixtures : fixtures_)
        fixtures->RefreshBody();
    contacts_.Update(FindTouches());
}

void PhysicsWorld::MoveBodies(float seconds) {
    // Loops over a copy, so that adding or removing a body meanwhile cannot invalidate the
    // iteration. A body added during the loop first moves in the next step.
    std::vector<Rigidbody2D*> bodies = bodies_;
    for (Rigidbody2D* body : bodies)
        body->Integrate(seconds);
}

const ColliderFixtures* PhysicsWorld::FixturesOf(const Collider2D& collider) {
    return collider.fixtures_;
}

const PhysicsShape& PhysicsWorld::ShapeOf(const b2DynamicTree& tree, int proxyId) {
    return *static_cast<const PhysicsShape*>(tree.GetUserData(proxyId));
}

// Recomputes the box only after a piece was rebuilt or removed. It does not sync by itself, so the
// box is as current as the last sync.
bool PhysicsWorld::Bounds(b2AABB& bounds) {
    if (boundsStale_) {
        hasBounds_ = false;
        for (auto& fixtures : fixtures_)
            for (const PhysicsShape& shape : fixtures->shapes()) {
                // The first piece replaces the old box instead of growing it. Otherwise a world
                // whose only piece now spans 10 to 12 would still include a removed one at 0 to 1.
                if (hasBounds_)
                    bounds_.Combine(shape.aabb());
                else
                    bounds_ = shape.aabb();
                hasBounds_ = true;
            }
        boundsStale_ = false;
    }
    bounds = bounds_;
    return hasBounds_;
}

std::map<ContactTracker::Key, ContactTracker::Touch> PhysicsWorld::FindTouches() const {
    std::map<ContactTracker::Key, ContactTracker::Touch> touches;
    // Every contact involves a body, so the pass starts from the colliders that have one.
    for (auto& fixtures : fixtures_)
        if (fixtures->body() && fixtures->simulated()) AddTouches(*fixtures, touches);
    return touches;
}

void PhysicsWorld::AddTouches(const ColliderFixtures& self,
                              std::map<ContactTracker::Key, ContactTracker::Touch>& touches) const {
    // The tree tests enlarged boxes and so only proposes candidates; Overlaps decides. The visitor
    // returns true on each path, because false would end the query early.
    for (const PhysicsShape& shape : self.shapes())
        QueryTree(tree_, shape.aabb(), [&](int proxyId) {
            const PhysicsShape& piece = ShapeOf(tree_, proxyId);
            const ColliderFixtures& other = *piece.owner->fixtures_;
            bool trigger = false;
            // self.body() is never null here, so colliders without a body do not count as sharing
            // one.
            if (&other == &self || !other.simulated() || other.body() == self.body()) return true;
            // Two colliders with bodies meet in both passes, and only the lower serial's pass
            // records them: 3 and 7 are taken from 3 and skipped from 7. If 3 has no body, no pass
            // starts there, so 7 records the pair.
            if (other.body() && other.serial() < self.serial()) return true;  // found from there
            if (!MakesContact(self, other, trigger) || !shape.Overlaps(piece)) return true;
            // The lower serial always comes first, whichever side found the pair, so several
            // touching pieces of two colliders share one entry. Shapes are swapped the same way
            // below, which keeps the normals pointing from a to b.
            bool selfFirst = self.serial() < other.serial();
            ContactTracker::Touch& touch =
                touches[selfFirst ? ContactTracker::Key{self.serial(), other.serial()}
                                  : ContactTracker::Key{other.serial(), self.serial()}];
            touch.a = selfFirst ? self.collider() : other.collider();
            touch.b = selfFirst ? other.collider() : self.collider();
            touch.trigger = trigger;
            if (!trigger)
                (selfFirst ? shape : piece)
                    .AppendContactPoints(selfFirst ? piece : shape, touch.points);
            return true;
        });
}
