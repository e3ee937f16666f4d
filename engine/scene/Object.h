// Object: the base of everything that lives in a scene (game objects and components).
// It carries an instance id and a life token that weak handles (Ref<T>) watch, so a
// destroyed object reads as absent everywhere. Destruction is deferred to the end of the
// frame's update phase; until then the object is still usable.
#pragma once

#include <memory>
#include <string>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const = 0;

    // Marks the object for destruction at the end of this frame's update phase (or after
    // `delay` seconds of game time). Destroying a game object destroys its children.
    static void Destroy(Object* object, float delay = 0.0f);
    // Keeps a root game object (or the game object of a component) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<bool>& lifeToken() const { return alive_; }

protected:
    // Called by the owner just before the memory goes: Refs read null from here on.
    void MarkDead() { *alive_ = false; }
    friend class DestroyQueue;
    bool destroyRequested_ = false;

private:
    int instanceId_;
    std::shared_ptr<bool> alive_;
};
