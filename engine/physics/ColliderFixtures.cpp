// Keeping one collider's world-space pieces in step with its shape and transforms.
#include "engine/physics/ColliderFixtures.h"

#include "engine/base/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Caches a collider's world-space pieces and decides when they are out of date. Rebuild records
// the transform chain, builds and places the pieces and looks up the body again; IsStale later
// compares that record with the live chain. The tree's proxies point into shapes_, so RemoveFrom
// must run before these fixtures are discarded.
ColliderFixtures::ColliderFixtures(Collider2D* collider, int serial)
    : object_(collider->gameObject()), collider_(collider), serial_(serial) {
    ++shapeVersion_;
}

bool ColliderFixtures::simulated() const {
    Rigidbody2D* body = body_.get();
    // A collider without a body counts as simulated, so plain scenery still takes part.
    return !body || body->simulated();
}

bool ColliderFixtures::Matches(const Transform& transform, const Link& link) {
    Vector3 p = transform.localPosition(), s = transform.localScale();
    Quaternion r = transform.localRotation();
    // Exact comparison, so the smallest change counts as a move. A NaN never equals itself and
    // therefore stays stale, which Report keeps from flooding the log.
    return p.x == link.position.x && p.y == link.position.y && p.z == link.position.z &&
           r.x == link.rotation.x && r.y == link.rotation.y && r.z == link.rotation.z &&
           r.w == link.rotation.w && s.x == link.scale.x && s.y == link.scale.y &&
           s.z == link.scale.z;
}

bool ColliderFixtures::IsStale() const {
    if (shapeChanged_) return true;
    // Only live pointers are followed: a link is compared before its parent is read.
    const Transform* t = object_->transform();
    for (size_t i = 0; i < depth_; ++i) {
        const Link& link = LinkAt(i);
        // A chain that became shorter makes t null here; it differs from the recorded pointer, so
        // it is never dereferenced.
        if (t != link.transform || !Matches(*t, link)) return true;
        t = t->parent();
    }
    return t != nullptr;  // the chain grew: reparented under a new parent
}

void ColliderFixtures::RecordChain() {
    depth_ = 0;
    farLinks_.clear();
    for (const Transform* t = object_->transform(); t; t = t->parent(), ++depth_) {
        Link link{t, t->localPosition(), t->localRotation(), t->localScale()};
        // A chain of five fills the three near links and puts the last two in farLinks_[0] and
        // [1].
        if (depth_ < kNearLinks)
            nearLinks_[depth_] = link;
        else
            farLinks_.push_back(link);
    }
}

std::string ColliderFixtures::BuildShapes(std::vector<PhysicsShape>& out) const {
    ShapeFrame frame = ShapeFrame::Of(*collider_->transform());
    if (!frame.finite()) return "its transform is not a finite placement";
    return collider_->BuildShapes(frame, out);
}

void ColliderFixtures::Report(const std::string& error) {
    // Moving a rejected collider keeps the version and usually the text, so it stays quiet. A
    // successful build stores an empty text, so a later failure is logged again.
    bool repeated = error == reportedError_ && builtVersion_ == reportedVersion_;
    reportedError_ = error;
    reportedVersion_ = builtVersion_;
    if (error.empty() || repeated) return;
    Debug::LogError(std::string(collider_->typeName()) + " on '" + collider_->name() +
                    "': " + error + "; it has no physics shape");
}

void ColliderFixtures::Rebuild(b2DynamicTree& tree) {
    // Recorded even if the build then fails, so a rejected shape is not retried until something
    // changes.
    RecordChain();
    shapeChanged_ = false;
    builtVersion_ = collider_->shapeVersion();
    std::vector<PhysicsShape> next;
    std::string error = BuildShapes(next);
    // A build can fail after adding some pieces, as a capsule may; the collider gets all of them
    // or none.
    if (!error.empty()) next.clear();
    Report(error);
    Place(std::move(next), tree);
    RefreshBody();
}

void ColliderFixtures::Place(std::vector<PhysicsShape> next, b2DynamicTree& tree) {
    if (next.size() == shapes_.size()) {
        // Same pieces moved: keep their proxies (and addresses, which the proxies hold).
        for (size_t i = 0; i < next.size(); ++i) {
            b2AABB before = shapes_[i].aabb();
            // The assignment below overwrites the whole piece, so its proxy id is carried across.
            int proxy = shapes_[i].proxyId;
            shapes_[i] = next[i];
            shapes_[i].owner = collider_;
            shapes_[i].proxyId = proxy;
            b2AABB after = shapes_[i].aabb();
            // Box2D extends the stored box along this displacement, so steady motion needs fewer
            // tree updates.
            tree.MoveProxy(proxy, after, after.GetCenter() - before.GetCenter());
        }
        return;
    }
    // The proxy ids live in shapes_, so the old proxies go before the vector is replaced.
    RemoveFrom(tree);
    shapes_ = std::move(next);
    for (PhysicsShape& shape : shapes_) {
        shape.owner = collider_;
        // The proxy keeps this address, so proxies are made only once the pieces sit in their
        // final vector.
        shape.proxyId = tree.CreateProxy(shape.aabb(), &shape);
    }
}

void ColliderFixtures::RemoveFrom(b2DynamicTree& tree) {
    for (const PhysicsShape& shape : shapes_)
        tree.DestroyProxy(shape.proxyId);
    shapes_.clear();
}

void ColliderFixtures::RefreshBody() {
    body_ = collider_->attachedRigidbody();
}
