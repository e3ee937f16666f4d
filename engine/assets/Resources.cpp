// Loading and caching resources from the asset folder.
#include "engine/assets/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/assets/PrefabLoader.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"

// Loads JSON resources and keeps each built prefab in templates_, which owns it, so repeated
// requests get the same pointer. Building one prefab can load others through LoadPrefab, and
// loading_ holds the paths in progress to stop endless recursion. Failures are logged and not
// cached, so a later request tries again.
std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    if (!AssetPaths::IsValidResourcePath(path)) {
        Debug::LogError("resource path '" + path + "' is not valid");
        return std::nullopt;
    }
    auto file = AssetPaths::FindFile(path, {".json"});
    if (!file) {
        Debug::LogError("resource '" + path + "' not found");
        return std::nullopt;
    }
    auto text = AssetPaths::ReadFile(*file);
    if (!text) {
        Debug::LogError("resource '" + path + "' cannot be read");
        return std::nullopt;
    }
    std::string error;
    auto doc = BoundedJson::Parse(*text, "resource '" + path + "'", error);
    if (!doc) Debug::LogError(error);
    return doc;
}

bool Resources::Exists(const std::string& path) {
    return templates_.count(path) || AssetPaths::FindFile(path, {".json"}).has_value();
}

GameObject* Resources::LoadPrefab(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    if (loading_.count(path)) {
        Debug::LogError("resource '" + path + "' includes itself");
        return nullptr;
    }
    auto doc = LoadJson(path);
    if (!doc) return nullptr;
    loading_.insert(path);
    FieldErrors errors;
    auto root = PrefabLoader::Build(*doc, errors);
    loading_.erase(path);
    if (!root) {
        for (auto& line : errors.lines)
            Debug::LogError("resource '" + path + "': " + line);
        return nullptr;
    }
    // "UI/Button" gives "Button". Without a slash rfind returns npos, and npos + 1 wraps to 0, so
    // the whole path becomes the name.
    if (root->name() == "GameObject") root->SetName(path.substr(path.rfind('/') + 1));
    return (templates_[path] = std::move(root)).get();
}

void Resources::Clear() {
    // Destroys the templates, so pointers obtained from LoadPrefab must not be used afterwards.
    templates_.clear();
}
