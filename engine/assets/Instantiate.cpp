// Cloning object trees through the component registry and the field visitors.
#include "engine/assets/Instantiate.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/FieldJson.h"
#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Copies an object tree in two passes. The first creates the new objects and components and
// records each original beside its counterpart in a CloneMap. The second copies the field values,
// and needs the finished map because a field may refer to an object cloned later than its owner.
// The copy is then given back detached, or placed and attached under a parent.
struct CloneMap {
    std::map<Object*, Object*> objects;
    std::vector<std::pair<Component*, Component*>> components;
};

std::unique_ptr<Component> CreateLike(const Component& original) {
    auto copy = ComponentRegistry::Create(original.typeName());
    if (!copy)
        Debug::LogError(std::string("cannot copy component '") + original.typeName() + "' on '" +
                        original.name() + "': the type is not registered");
    return copy;
}

void CopyFlags(const Component& from, Component& to) {
    if (from.isBehaviour())
        static_cast<Behaviour&>(to).SetEnabled(static_cast<const Behaviour&>(from).enabled());
}

std::unique_ptr<GameObject> CloneStructure(GameObject* src, CloneMap& map) {
    auto dst = GameObject::CreateDetached(src->name());
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    dst->SetActive(src->activeSelf());
    // A transform of another type is swapped in before the map is filled, so that the map does not
    // point at the replaced one.
    if (std::string(src->transform()->typeName()) != Transform::kTypeName) {
        auto t = CreateLike(*src->transform());
        if (auto* rect = dynamic_cast<Transform*>(t.get())) {
            // Released only after the cast has succeeded; on failure `t` still owns the component
            // and deletes it.
            t.release();
            dst->ReplaceTransform(std::unique_ptr<Transform>(rect));
        }
    }
    map.objects[src] = dst.get();
    map.objects[src->transform()] = dst->transform();
    map.components.emplace_back(src->transform(), dst->transform());
    const auto& comps = src->components();
    // Starts at 1 because slot 0 is the transform, handled above.
    for (size_t i = 1; i < comps.size(); ++i) {
        auto copy = CreateLike(*comps[i]);
        // A component that could not be created stays out of the map, so references to it keep
        // their original target.
        if (!copy) continue;
        Component* added = dst->AddComponent(std::move(copy));
        map.objects[comps[i].get()] = added;
        map.components.emplace_back(comps[i].get(), added);
    }
    for (auto& child : src->children())
        GameObject::Attach(CloneStructure(child.get(), map), dst->transform());
    return dst;
}
}  // namespace

std::unique_ptr<GameObject> CloneDetached(GameObject* original) {
    if (!original) return nullptr;
    CloneMap map;
    auto root = CloneStructure(original, map);
    // Targets outside the cloned tree are not in the map and come back unchanged, as does null.
    auto mapRef = [&map](Object* o) -> Object* {
        auto it = map.objects.find(o);
        return it == map.objects.end() ? o : it->second;
    };
    for (auto& pair : map.components) {
        Component* from = pair.first;
        Component* to = pair.second;
        FieldJson::CopyFields([from](FieldVisitor& v) { from->Visit(v); },
                              [to](FieldVisitor& v) { to->Visit(v); }, mapRef);
        CopyFlags(*from, *to);
    }
    return root;
}

namespace {
// Attaches a copy so that it sits at a world position and rotation under `parent`.
GameObject* AttachAt(std::unique_ptr<GameObject> copy, Vector3 position, Quaternion rotation,
                     Transform* parent) {
    // The pose is set before Attach, which wakes the copy, so that Awake already sees the final
    // place. With a parent turned 30 degrees about z, a wanted world angle of 90 becomes a local
    // 60.
    Transform* t = copy->transform();
    t->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
    return GameObject::Attach(std::move(copy), parent);
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    auto copy = CloneDetached(original);
    if (!copy) return nullptr;
    if (worldPositionStays)
        return AttachAt(std::move(copy), original->transform()->position(),
                        original->transform()->rotation(), parent);
    return GameObject::Attach(std::move(copy), parent);
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    auto copy = CloneDetached(original);
    return copy ? AttachAt(std::move(copy), position, rotation, parent) : nullptr;
}
