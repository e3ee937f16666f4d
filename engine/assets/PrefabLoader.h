// PrefabLoader: builds an object tree from a prefab document. A node is
//   { "name", "tag", "layer" (index or name), "active",
//     "transform": {"position", "rotation", "scale"}  or  "rect": { UI rectangle fields },
//     "components": [ {"type": "Name", "enabled": bool, "fields": { ... }} ],
//     "children": [ nodes ],
//     "prefab": "Other/Prefab" }        — a node made from another prefab, with overrides
// References are texts: a path from the prefab root ("Body/Arm", "" for the root itself),
// or "@Resource/Path" for another prefab. They are resolved once the whole tree exists.
// Any problem is an error naming the resource and the JSON location; nothing is returned.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldJson.h"

class GameObject;
class Component;
class Transform;

class PrefabLoader {
public:
    // The built tree, detached and asleep; null when `errors` is not empty.
    static std::unique_ptr<GameObject> Build(const nlohmann::json& node, FieldErrors& errors);

private:
    struct PendingRef {
        FieldSlot slot;
        std::string text;
        std::string path;
    };
    explicit PrefabLoader(FieldErrors& errors) : errors_(errors) {}

    std::unique_ptr<GameObject> BuildNode(const nlohmann::json& node, const std::string& path);
    void ApplyNodeSettings(GameObject& go, const nlohmann::json& node, const std::string& path);
    void ApplyComponents(GameObject& go, const nlohmann::json& list, const std::string& path,
                         bool overriding);
    void ReadFields(Component& c, const nlohmann::json& fields, const std::string& path);
    // A placement the world cannot hold (not finite, or beyond its range) is an error here,
    // where the asset and the place can still be named, and is put back to the default.
    void CheckPlacement(Transform& t, const std::string& path);
    void ResolveReferences(GameObject& root);
    Object* FindTarget(GameObject& root, const std::string& text, const FieldSlot& slot,
                       const std::string& path);

    FieldErrors& errors_;
    std::vector<PendingRef> pending_;
};
