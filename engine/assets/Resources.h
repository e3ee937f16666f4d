// Resources: loads content by resource path ("Level/Level12", "UI/WinMenu"). A prefab is
// parsed once into a template tree that stays asleep outside every scene; Instantiate
// copies it. A failed load reports what and where, returns null and the game goes on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/GameObject.h"

class Resources {
public:
    // The template of a prefab asset (never attach or change it), or null.
    static GameObject* LoadPrefab(const std::string& path);
    // Whether a prefab's template is parsed and cached already.
    static bool IsLoaded(const std::string& path) { return templates_.count(path) != 0; }
    // Whether a prefab asset exists (without loading it).
    static bool Exists(const std::string& path);
    // The parsed JSON document of a resource, or nullopt with an error reported.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // Drops every cached template (tests, tools).
    static void Clear();

private:
    static inline std::map<std::string, std::unique_ptr<GameObject>> templates_;
    static inline std::set<std::string> loading_;  // guards against prefabs that include themselves
};
