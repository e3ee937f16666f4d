// Instantiate: a deep copy of a live object or of a prefab template. Every component is
// created again by its registry name and its fields copied through its visitor;
// references that point inside the copied tree are re-pointed to the copy, others are kept.
// The copy wakes (Awake, OnEnable) when it is attached, after all its fields are set.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"

#include "engine/scene/GameObject.h"

// A copy under `parent` (or at the root of the active scene) keeping the original's local
// placement, or its world placement when `worldPositionStays`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// A copy placed at a world position and rotation.
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// A copy that stays detached (asleep, outside any scene); used to build templates.
std::unique_ptr<GameObject> CloneDetached(GameObject* original);

// The copy's component of the same type as `original` (a component's object is copied).
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
