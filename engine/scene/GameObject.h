// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform,
// components and children (which it owns). A root belongs to its scene.
// Awake and OnEnable run when an object first becomes active in the hierarchy, whatever
// made it active; deactivation runs OnDisable and stops its routines. Game code written for
// these callbacks relies on exactly that order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new object under `parent`, or a root of the active scene when there is none.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // A new object outside any scene; nothing on it wakes until it is attached.
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name = "GameObject");
    // Puts a detached object under `parent` (or at the root of `scene`, or of the active scene)
    // and wakes what became active.
    static GameObject* Attach(std::unique_ptr<GameObject> object, Transform* parent,
                              Scene* scene = nullptr);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // Swaps in a transform of another kind (a UI rectangle), keeping placement and family.
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    Scene* scene() const;

    // Adds a component; it wakes at once when this object is active in the hierarchy.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, appended to `found`: one vector however deep the hierarchy is.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const;

    // First active object with this name / tag in the loaded scenes, or null.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    friend class DestroyQueue;
    friend class SceneManager;

    // Recomputes activeInHierarchy below a parent whose state is `parentActive` and runs
    // the enable, disable and wake-up callbacks that the change calls for.
    void RefreshActive(bool parentActive);
    void WakeComponent(Component* component);
    void SleepComponent(Component* component);
    bool attached() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    Scene* rootScene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Template members of GameObject and Component.
template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (auto& child : children_)
        child->AppendComponentsInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (T* found = g->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
