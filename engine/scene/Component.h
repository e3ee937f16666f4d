// Component: a piece of behaviour or data attached to a game object. Each concrete type
// names itself for the registry (LOODASH_COMPONENT) and declares its fields once through
// Visit, which loading, saving and the automation driver all use.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"

class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Registry name: "LevelController", or "RopeRescue.LevelController" for a namespaced one.
    virtual const char* typeName() const = 0;
    // Settings and state, by name; see FieldVisitor.
    virtual void Visit(FieldVisitor& visitor);
    // Whether the loop calls this component's callbacks at all (true for behaviours).
    virtual bool isBehaviour() const { return false; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

// Declares the registry name of a component class.
#define LOODASH_COMPONENT(Name)                    \
public:                                            \
    static constexpr const char* kTypeName = Name; \
    const char* typeName() const override {        \
        return kTypeName;                          \
    }

// GameObject completes the template members above.
#include "engine/scene/GameObject.h"
