// ObjectPool: which instances are idle, and how a spawn picks or makes one.
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Destroyed members are swept out once the registry reaches this size, then at each doubling.
constexpr size_t kFirstSweep = 64;

void LogInstantiateFailure(const GameObject& original, const std::string& why) {
    Debug::LogError("ObjectPool: could not instantiate '" + original.name() + "': " + why);
}
}  // namespace

// A null instantiator is accepted: idle instances can still be reused, but a spawn that has to
// make a new one logs an error and returns null.
void ObjectPool::SetInstantiator(Instantiator instantiator) {
    instantiator_ = std::move(instantiator);
}

GameObject* ObjectPool::Spawn(GameObject* original, Transform* parent) {
    GameObject* instance = Obtain(original, parent);
    // A reused instance arrives here inactive with its parent and local placement already set.
    // Switching it on any earlier would run its enable code at the place it was last used.
    if (instance) instance->SetActive(true);
    return instance;
}

GameObject* ObjectPool::Spawn(GameObject* original, Vector3 position, Quaternion rotation,
                              Transform* parent) {
    // Obtain parents a reused instance and gives it the template's local placement. The world
    // position and rotation then replace that placement, while the scale stays the template's.
    GameObject* instance = Obtain(original, parent);
    if (!instance) return nullptr;
    // Placed before activation, so OnEnable already sees where it is.
    instance->transform()->SetPosition(position);
    instance->transform()->SetRotation(rotation);
    instance->SetActive(true);
    return instance;
}

void ObjectPool::Despawn(GameObject* instance) {
    if (!instance) {
        Debug::LogError("ObjectPool: cannot despawn a null object");
        return;
    }
    auto member = members_.find(instance->GetInstanceID());
    // An instance the pool did not make, or one forgotten by Reset, has no member entry and is
    // destroyed instead of kept.
    if (member == members_.end()) {
        Object::Destroy(instance);
        return;
    }
    // Copied out first, so the iterator is not needed after SetActive, during which a callback
    // into the pool could erase from or rehash members_.
    const int templateId = member->second.templateId;
    instance->SetActive(false);
    // The entry can already be listed, after a second Despawn or when an idle instance was
    // switched on from outside. A duplicate left behind could later hand out an instance that is
    // in use but happens to be inactive.
    if (!IsIdle(templateId, instance)) idleByTemplate_[templateId].push_back(instance);
}

void ObjectPool::Reset() {
    members_.clear();
    idleByTemplate_.clear();
    // Zero makes the next Remember sweep the empty maps, which sets the threshold back to
    // kFirstSweep.
    sweepAt_ = 0;
}

GameObject* ObjectPool::Obtain(GameObject* original, Transform* parent) {
    if (!original) {
        Debug::LogError("ObjectPool: cannot spawn from a null template");
        return nullptr;
    }
    const int templateId = original->GetInstanceID();
    if (GameObject* reused = TakeIdle(templateId)) {
        // Put back as a new instance would be, not where it was last used.
        Transform* placement = reused->transform();
        // Read at each spawn, so a live template that has moved gives its current placement.
        const Transform* templatePlacement = original->transform();
        placement->SetParent(parent, false);
        placement->SetLocalPosition(templatePlacement->localPosition());
        placement->SetLocalRotation(templatePlacement->localRotation());
        placement->SetLocalScale(templatePlacement->localScale());
        return reused;
    }
    GameObject* created = Instantiate(original, parent);
    if (created) Remember(created, templateId);
    return created;
}

// The most recently despawned first; entries destroyed or switched on meanwhile are dropped.
GameObject* ObjectPool::TakeIdle(int templateId) {
    auto entry = idleByTemplate_.find(templateId);
    if (entry == idleByTemplate_.end()) return nullptr;
    auto& idle = entry->second;
    while (!idle.empty()) {
        GameObject* candidate = idle.back().get();
        idle.pop_back();
        // With A, B, C idle, C destroyed and B switched on, C and B are popped and A is returned.
        // B is still a member, so a later Despawn lists it again. An object whose destruction is
        // requested but not yet done is refused too.
        if (candidate && !candidate->activeSelf() && !candidate->destroyRequested())
            return candidate;
    }
    return nullptr;
}

bool ObjectPool::IsIdle(int templateId, const GameObject* instance) {
    auto entry = idleByTemplate_.find(templateId);
    if (entry == idleByTemplate_.end()) return false;
    const auto& idle = entry->second;
    return std::any_of(idle.begin(), idle.end(),
                       [instance](const auto& r) { return r == instance; });
}

// Exceptions from the instantiator end here: each failure is logged with its reason and becomes
// null, which Obtain and Spawn pass on.
GameObject* ObjectPool::Instantiate(GameObject* original, Transform* parent) {
    if (!instantiator_) {
        LogInstantiateFailure(*original, "no instantiator is set");
        return nullptr;
    }
    GameObject* created = nullptr;
    try {
        created = instantiator_(original, parent);
    } catch (const std::exception& e) {
        LogInstantiateFailure(*original, e.what());
        return nullptr;
    } catch (...) {
        LogInstantiateFailure(*original, "unknown exception");
        return nullptr;
    }
    if (!created) LogInstantiateFailure(*original, "the instantiator returned nothing");
    return created;
}

void ObjectPool::Remember(GameObject* instance, int templateId) {
    if (members_.size() >= sweepAt_) ForgetDestroyed();
    // An id that is already a member keeps its first template, because emplace does not overwrite.
    members_.emplace(instance->GetInstanceID(), Member{instance, templateId});
}

void ObjectPool::ForgetDestroyed() {
    std::erase_if(members_, [](const auto& member) { return !member.second.instance; });
    for (auto& entry : idleByTemplate_)
        std::erase_if(entry.second, [](const Ref<GameObject>& instance) { return !instance; });
    // Runs after the dead references are gone, so lists that held nothing else are dropped as
    // well.
    std::erase_if(idleByTemplate_, [](const auto& entry) { return entry.second.empty(); });
    // With 40 members left the next sweep comes at 80; with 20 left it comes at 64. Doubling keeps
    // the sweeping cost per new instance small.
    sweepAt_ = std::max(kFirstSweep, 2 * members_.size());
}
