// ObjectPool: reuse of short-lived objects (Object Pool pattern) such as flying coins and
// level-list entries. Spawn hands out an inactive instance that was despawned from the same
// template, or makes a new one; Despawn deactivates a pooled instance and keeps it for the
// next Spawn. Instances are watched through Ref, so destroyed ones are simply forgotten.
// Making a new instance is the asset layer's job: it installs the instantiator at start-up.
// Main thread only.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Ref.h"

class GameObject;
class Transform;

class ObjectPool {
public:
    // Makes a new instance of `original` (a prefab template or a live object) under `parent`
    // (null: a scene root); returns null when it cannot.
    using Instantiator = std::function<GameObject*(GameObject* original, Transform* parent)>;
    static void SetInstantiator(Instantiator instantiator);

    // An active instance of `original` under `parent`: a reused one is put back at the
    // template's local placement, a new one is placed by the instantiator.
    // Null (and logged) when there is no template or no instance could be made.
    static GameObject* Spawn(GameObject* original, Transform* parent = nullptr);
    // The same, then placed at a world position and rotation.
    static GameObject* Spawn(GameObject* original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    // Deactivates a pooled instance and keeps it where it is; anything else is destroyed.
    static void Despawn(GameObject* instance);

    // Forgets every instance (they stay in their scenes); the instantiator is kept.
    static void Reset();

private:
    struct Member {
        Ref<GameObject> instance;
        int templateId;
    };
    // A reused or new instance under `parent`, not yet activated.
    static GameObject* Obtain(GameObject* original, Transform* parent);
    static GameObject* TakeIdle(int templateId);
    static bool IsIdle(int templateId, const GameObject* instance);
    static GameObject* Instantiate(GameObject* original, Transform* parent);
    static void Remember(GameObject* instance, int templateId);
    static void ForgetDestroyed();

    static inline Instantiator instantiator_;
    // Keyed by instance id: ids are never reused, so a freed template cannot be confused.
    static inline std::unordered_map<int, Member> members_;
    static inline std::unordered_map<int, std::vector<Ref<GameObject>>> idleByTemplate_;
    static inline size_t sweepAt_ = 0;
};
