// SceneQuery: how the automation driver finds things — objects by exact name in hierarchy
// order (scenes in load order, roots in order, depth first; inactive and kept objects
// included), optionally below an object of another name; components by their type name
// ("RopeRescue.LevelController" for a namespaced class); paths from the scene root.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameObject;
class Component;
class Object;

class SceneQuery {
public:
    // The first object named `name` (below the first object named `under`, when given).
    static GameObject* Find(const std::string& name, const std::string& under = "",
                            bool activeOnly = false);
    // Every object below `under` (or everywhere) carrying a component of that type.
    static std::vector<GameObject*> WithComponent(const std::string& typeName,
                                                  const std::string& under = "");
    static Component* ComponentOf(GameObject* object, const std::string& typeName);
    // Names from the scene root joined by '/'; a prefab template's path starts with '@'.
    static std::string PathOf(const GameObject* object);
    // The path of a referenced object or of a component's object.
    static std::string PathOfReference(Object* target);

private:
    static void Walk(const std::function<bool(GameObject*)>& visit);
    static bool WalkBelow(GameObject* root, const std::function<bool(GameObject*)>& visit);
};
