// Transform: placement of a game object relative to its parent (position, rotation,
// scale), the parent link and the ordered children. World values are derived from the
// chain of parents on demand, so they are always current.
#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"

class Transform : public Component {
    LOODASH_COMPONENT("Transform")

public:
    void Visit(FieldVisitor& visitor) override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Product of the scales up the chain (exact when rotations keep axes aligned).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    // Scale and rotation, no translation.
    Vector3 TransformVector(Vector3 local) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDeg) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg));
    }

    Transform* parent() const { return parent_; }
    // Reparents (null: to the scene root). With worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a descendant by "a/b/c" path.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Grows whenever any transform's placement or parent changes, so that caches of world
    // placement (physics shapes) can tell at a glance that nothing moved.
    static unsigned long long placementVersion() { return placementVersion_; }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

protected:
    // A replacement transform takes over placement from the one it replaces.
    void CopyPlacement(const Transform& from);
    friend class GameObject;

    static void Moved() { ++placementVersion_; }

private:
    std::vector<std::unique_ptr<GameObject>>& siblings() const;
    static inline unsigned long long placementVersion_ = 0;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
};
