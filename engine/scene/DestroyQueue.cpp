// Carrying out destruction requests.
#include "engine/scene/DestroyQueue.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

void DestroyQueue::Request(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) object->destroyRequested_ = true;
    pending_.push_back({object, object->lifeToken(), Time::time() + std::max(delay, 0.0f)});
}

// A component stands for its game object here; a child is refused with a warning, since it belongs
// to its parent and not to a scene's roots.
void DestroyQueue::KeepAcrossLoads(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    if (go->parentObject()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + go->name());
        return;
    }
    SceneManager::MoveToKeptScene(go);
}

void DestroyQueue::Process() {
    // Destruction callbacks may request more; those wait for the next pass.
    std::vector<Entry> due;
    float now = Time::time();
    // Due entries move to a separate list before any callback runs, because a callback that calls
    // Request grows pending_ and would invalidate this iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!*it->life) {
            it = pending_.erase(it);
        } else if (it->due <= now) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : due) {
        // Checked again because an earlier entry of this batch may have freed this object, for
        // example as the child of a destroyed parent.
        if (!*e.life) continue;
        if (auto* go = dynamic_cast<GameObject*>(e.object))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(e.object))
            DestroyComponent(c);
    }
}

// Parents get their callbacks before their children. Both loops go by index because a callback may
// add components or children and reallocate the vectors.
void DestroyQueue::RunDestroyCallbacks(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            GuardCallback(b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (b->awoken_) GuardCallback(b, "OnDestroy", [b] { b->OnDestroy(); });
        RoutineScheduler::StopAll(b);
    }
    for (size_t i = 0; i < object->children_.size(); ++i)
        RunDestroyCallbacks(object->children_[i].get());
}

void DestroyQueue::MarkTreeDead(GameObject* object) {
    object->MarkDead();
    for (auto& c : object->components_)
        c->MarkDead();
    for (auto& child : object->children_)
        MarkTreeDead(child.get());
}

void DestroyQueue::DestroyNow(GameObject* object) {
    // Callbacks run first, while handles to the whole tree still resolve; then every token goes
    // false; only then is the memory released.
    RunDestroyCallbacks(object);
    MarkTreeDead(object);
    GameObject* parent = object->parentObject();
    auto& owner = parent ? parent->children_ : object->rootScene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(),
                           [object](const auto& g) { return g.get() == object; });
    // Erasing the unique_ptr deletes the object with its components and children, so the pointer
    // must not be used afterwards.
    if (it != owner.end()) owner.erase(it);
}

void DestroyQueue::DestroyComponent(Component* component) {
    GameObject* go = component->gameObject();
    // The object keeps a raw pointer to its Transform and expects it at components_[0], so it goes
    // only with the object.
    if (component == go->transform()) {
        Debug::LogError("a Transform cannot be destroyed on its own: " + go->name());
        return;
    }
    if (component->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(component);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            GuardCallback(b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (b->awoken_) GuardCallback(b, "OnDestroy", [b] { b->OnDestroy(); });
        RoutineScheduler::StopAll(b);
    }
    component->MarkDead();
    auto& list = go->components_;
    std::erase_if(list, [component](const auto& c) { return c.get() == component; });
}

void DestroyQueue::Reset() {
    pending_.clear();
}
