// Creation, attachment, activation and component management of game objects.
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

// Objects form an ownership tree: a scene owns its roots, and each object owns its components and
// children, while the link upwards is the raw parent_ pointer in the Transform. The Transform is
// created here and stays at components_[0], which ReplaceTransform relies on. Objects begin
// inactive in the hierarchy; Attach links them in and RefreshActive carries the active state down
// the tree, calling WakeComponent or SleepComponent where it changes.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first so that nothing below outlives the transform it points at.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Attach(CreateDetached(name), parent);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    return std::make_unique<GameObject>(name);
}

// Links and ownership are set before RefreshActive, so Awake and OnEnable already see the parent
// and scene. Under an inactive parent, or at the root of a scene not yet activated, the object
// stays asleep until that state changes.
GameObject* GameObject::Attach(std::unique_ptr<GameObject> object, Transform* parent,
                               Scene* scene) {
    GameObject* go = object.get();
    bool parentActive;
    if (parent) {
        go->transform_->parent_ = parent;
        // A child reaches its scene through its root, so only roots hold the pointer.
        go->rootScene_ = nullptr;
        parent->gameObject()->children_.push_back(std::move(object));
        parentActive = parent->gameObject()->activeInHierarchy_;
    } else {
        Scene* target = scene ? scene : SceneManager::GetActiveScene();
        go->transform_->parent_ = nullptr;
        go->rootScene_ = target;
        target->roots_.push_back(std::move(object));
        parentActive = target->activated();
    }
    go->RefreshActive(parentActive);
    return go;
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// Climbs to the root and reads its scene; a detached tree gives null.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (GameObject* p = g->parentObject())
        g = p;
    return g->rootScene_;
}

bool GameObject::attached() const {
    return scene() != nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A detached root counts as having an inactive parent, so SetActive(true) on it wakes nothing
    // yet.
    GameObject* parent = parentObject();
    bool parentActive =
        parent ? parent->activeInHierarchy_ : (rootScene_ && rootScene_->activated());
    RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, because the children already match it. An object with
    // activeSelf_ false under a parent that wakes computes true && false, so its whole branch
    // stays asleep.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may add components or children; walk by index and re-check the state.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now)
            WakeComponent(components_[i].get());
        else
            SleepComponent(components_[i].get());
    }
    // Passes the current flag and not `now`, since a callback above may have switched this object
    // again.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::WakeComponent(Component* component) {
    if (!component->isBehaviour()) return;
    auto* b = static_cast<Behaviour*>(component);
    if (!b->awoken_) {
        // Set before the call, so Awake runs once in the component's life even if it throws or
        // toggles the object.
        b->awoken_ = true;
        GuardCallback(b, "Awake", [b] { b->Awake(); });
    }
    // Awake may have deactivated the object, disabled the behaviour or already caused OnEnable, so
    // all three are tested here. enableCalled_ pairs each OnEnable with one OnDisable.
    if (activeInHierarchy_ && b->enabled_ && !b->enableCalled_) {
        b->enableCalled_ = true;
        GuardCallback(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

// A behaviour that never got OnEnable gets no OnDisable, but its routines are stopped either way.
void GameObject::SleepComponent(Component* component) {
    if (!component->isBehaviour()) return;
    auto* b = static_cast<Behaviour*>(component);
    if (b->enableCalled_) {
        b->enableCalled_ = false;
        GuardCallback(b, "OnDisable", [b] { b->OnDisable(); });
    }
    RoutineScheduler::StopAll(b);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set and the component stored before it wakes, so its Awake can use gameObject()
    // and find it among its siblings.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) WakeComponent(c);
    return c;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    // Placement is copied first because the assignment to components_[0] deletes the old
    // transform. The children's parent_ pointers are then moved to the new one, or they would
    // dangle.
    transform->CopyPlacement(*transform_);
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_[0] = std::move(transform);
    for (auto& child : children_)
        child->transform_->parent_ = transform_;
}

namespace {
// Tests the object before its children, depth first, and skips inactive branches, so with
// duplicate names the first in tree order wins.
template <class Match>
GameObject* FindFirst(GameObject* go, const Match& match) {
    if (!go->activeInHierarchy()) return nullptr;
    if (match(*go)) return go;
    for (auto& child : go->children())
        if (GameObject* found = FindFirst(child.get(), match)) return found;
    return nullptr;
}

template <class Match>
GameObject* FindInScenes(const Match& match) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (GameObject* found = FindFirst(root.get(), match)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    return FindInScenes([&](const GameObject& g) { return g.name() == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FindInScenes([&](const GameObject& g) { return g.tag() == tag; });
}
