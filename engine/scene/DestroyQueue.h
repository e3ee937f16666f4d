// DestroyQueue: deferred destruction. Requests made during a frame are carried out at
// its step 11, before drawing: OnDisable and OnDestroy run, weak handles go null, and the
// memory is released. Timed requests wait for their game-time delay.
#pragma once

#include <memory>
#include <vector>

class Object;
class GameObject;
class Component;

class DestroyQueue {
public:
    static void Request(Object* object, float delay);
    static void KeepAcrossLoads(Object* object);
    // Carries out every request that is due.
    static void Process();
    // Destroys at once (scene unloading, teardown).
    static void DestroyNow(GameObject* object);
    static void Reset();

private:
    struct Entry {
        Object* object;
        std::shared_ptr<bool> life;
        float due;
    };
    static void RunDestroyCallbacks(GameObject* object);
    static void MarkTreeDead(GameObject* object);
    static void DestroyComponent(Component* component);

    static inline std::vector<Entry> pending_;
};
