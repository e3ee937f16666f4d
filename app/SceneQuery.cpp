// Hierarchy walks for the driver.
#include "app/SceneQuery.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

// Searches the loaded scenes by walking their hierarchies afresh on each call, parents before
// children. A visitor that returns true ends the whole walk, which is how Find stops at its first
// match, while WithComponent returns false throughout to see every object. Both hand back plain
// pointers that the hierarchy still owns.
bool SceneQuery::WalkBelow(GameObject* root, const std::function<bool(GameObject*)>& visit) {
    if (visit(root)) return true;
    for (auto& child : root->children())
        if (WalkBelow(child.get(), visit)) return true;
    return false;
}

void SceneQuery::Walk(const std::function<bool(GameObject*)>& visit) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (WalkBelow(root.get(), visit)) return;
}

GameObject* SceneQuery::Find(const std::string& name, const std::string& under, bool activeOnly) {
    GameObject* found = nullptr;
    auto match = [&](GameObject* g) {
        if (g->name() != name || (activeOnly && !g->activeInHierarchy())) return false;
        found = g;
        return true;
    };
    if (under.empty()) {
        Walk(match);
        return found;
    }
    // The parent is looked up with activeOnly off, and only the first object of that name is
    // searched. Starting from its children keeps the parent itself out: Find("A", "A") gives an A
    // nested below the first A, or null.
    GameObject* parent = Find(under);
    if (!parent) return nullptr;
    for (auto& child : parent->children())
        if (WalkBelow(child.get(), match)) break;
    return found;
}

std::vector<GameObject*> SceneQuery::WithComponent(const std::string& typeName,
                                                   const std::string& under) {
    std::vector<GameObject*> list;
    auto collect = [&](GameObject* g) {
        // An object with several components of the type is still listed once.
        if (ComponentOf(g, typeName)) list.push_back(g);
        return false;
    };
    if (under.empty()) {
        Walk(collect);
    } else if (GameObject* parent = Find(under)) {
        for (auto& child : parent->children())
            WalkBelow(child.get(), collect);
    }
    return list;
}

Component* SceneQuery::ComponentOf(GameObject* object, const std::string& typeName) {
    for (auto& c : object->components())
        if (typeName == c->typeName()) return c.get();
    return nullptr;
}

std::string SceneQuery::PathOf(const GameObject* object) {
    std::string path = object->name();
    // Climbs from the object to its root, putting each name in front: "Button" becomes
    // "Panel/Button", then "Canvas/Panel/Button".
    const Transform* t = object->transform()->parent();
    for (; t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return object->scene() ? path : "@" + path;
}

std::string SceneQuery::PathOfReference(Object* target) {
    // Other kinds of object have no place in the hierarchy, so their bare name is used. The target
    // must not be null, as that last case reads it directly.
    if (auto* go = dynamic_cast<GameObject*>(target)) return PathOf(go);
    if (auto* c = dynamic_cast<Component*>(target)) return PathOf(c->gameObject());
    return target->name();
}
