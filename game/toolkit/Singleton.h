// Singleton<T>: a scene component with one registered instance per type (a Service Locator
// for the scene-wide managers: GameManager, UIManager, RemoteConfig, CameraResize, FadeMenu).
// Instance() finds or creates it; a second copy that wakes destroys its own object. Unless
// `canDestroyOnLoad` is set, the registered instance's object survives scene changes.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

template <class T>
class Singleton : public Behaviour {
public:
    // The registered instance; never null: a missing one is found in the loaded scenes or
    // created on a new object named after the type.
    static T* Instance();
    // The registered instance, or null; never finds or creates one (queries that must not
    // change the scene).
    static T* Current() { return instance.get(); }

    void Visit(FieldVisitor& v) override { v("canDestroyOnLoad", canDestroyOnLoad); }
    // Subclasses that override Awake call this one first.
    void Awake() override;

protected:
    static inline Ref<T> instance;

private:
    void KeepAcrossLoads();

    bool canDestroyOnLoad = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (instance) return instance.get();
    if (T* found = FindObjectOfType<T>()) {
        instance = found;
        return found;
    }
    // Waking the new component registers it.
    T* created = GameObject::Create(T::kTypeName)->template AddComponent<T>();
    instance = created;
    return created;
}

template <class T>
void Singleton<T>::Awake() {
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = static_cast<T*>(this);
    if (!canDestroyOnLoad) KeepAcrossLoads();
}

template <class T>
void Singleton<T>::KeepAcrossLoads() {
    // Moving a root out of its scene while that scene wakes its roots would make the scene
    // skip the next root, so the move waits for the frame's main-thread queue.
    Ref<GameObject> self = gameObject();
    MainThreadQueue::Post([self] {
        if (self) Object::DontDestroyOnLoad(self.get());
    });
}
