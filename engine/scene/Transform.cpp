// Local and world placement, reparenting and sibling order.
#include "engine/scene/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
// A zero scale yields 0 rather than infinity, so a flattened axis maps back to 0 and no infinity
// or NaN spreads through the placement.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
}  // namespace

LOODASH_REGISTER_COMPONENT(Transform);

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Most objects are not turned: the rotation is skipped rather than applied as a no-op.
    const Vector3 scaled = Vector3::Scale(localScale_, local);
    // With x, y and z all zero, a unit quaternion is the identity whatever the sign of w, so w
    // need not be tested.
    const bool turned =
        localRotation_.x != 0.0f || localRotation_.y != 0.0f || localRotation_.z != 0.0f;
    // The order is scale, rotate, then translate: unrotated, with scale 2 and position 10, local 3
    // becomes 16 in the parent's space.
    Vector3 inParent = localPosition_ + (turned ? localRotation_ * scaled : scaled);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: 16 under position 10 and scale 2 gives
// 6, then 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // Subtracting the mapped origin cancels every translation in the chain.
    return TransformPoint(local) - TransformPoint(Vector3::zero());
}

Vector3 Transform::position() const {
    return TransformPoint(Vector3::zero());
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the inverse must multiply from the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// The returned vector owns this object: the parent's children, or the scene's roots when there is
// no parent, in which case rootScene_ must be set.
std::vector<std::unique_ptr<GameObject>>& Transform::siblings() const {
    if (parent_) return parent_->gameObject()->children_;
    return gameObject()->rootScene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the parent chain free of cycles, which would
    // make every walk up it endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values must be read while the old parent link still stands.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = gameObject()->scene();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(),
                           [this](const auto& g) { return g.get() == gameObject(); });
    if (it == from.end()) return;
    // Ownership moves into a local first, so erasing the emptied slot does not destroy the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    GameObject* go = self.get();
    Moved();
    if (parent) {
        parent_ = parent;
        go->rootScene_ = nullptr;
        parent->gameObject()->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        go->rootScene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        // The setters convert through the new parent, so they must follow the relinking: world 4
        // under a parent at 10 becomes local -6.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 3 gives local 2; an axis the parent flattens to zero
        // gets 0.
        localScale_ = {worldScale.x * SafeInverse(parentScale.x),
                       worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
    }
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : scene->activated();
    go->RefreshActive(parentActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& kids = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[index]->transform();
}

// At each level the first child with the name wins, with no backtracking to a later namesake. An
// empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const Transform* next = nullptr;
        for (auto& child : current->gameObject()->children_)
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts after removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + to, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()) - 1);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Only the parent link is copied; neither child list changes here, so ownership is left to the
// caller.
void Transform::CopyPlacement(const Transform& from) {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
    parent_ = from.parent_;
    Moved();
}

void Transform::Visit(FieldVisitor& v) {
    Moved();  // the visitor may write the fields directly
    v("position", localPosition_);
    v("rotation", localRotation_);
    v("scale", localScale_);
}
