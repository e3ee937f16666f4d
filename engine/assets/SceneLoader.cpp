// Scene assets into scenes.
#include "engine/assets/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/PrefabLoader.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

// Connects scene assets to the SceneManager: Install registers Fill as the loader and passes on
// the build list, and Fill later builds one scene's roots. Both report failure by returning false
// after an error is logged. The loader is registered before the list is read, so it stays in place
// even when Install returns false.
bool SceneLoader::Install() {
    SceneManager::SetLoader(Fill);
    auto doc = Resources::LoadJson("Scenes/BuildSettings");
    if (!doc) return false;
    auto it = doc->find("scenes");
    if (it == doc->end() || !it->is_array()) {
        Debug::LogError(
            "resource 'Scenes/BuildSettings': /scenes: expected an array of scene names");
        return false;
    }
    std::vector<std::string> names;
    // Entries that are not texts are dropped without a message.
    for (auto& name : *it)
        if (name.is_string()) names.push_back(name.get<std::string>());
    SceneManager::SetBuildScenes(names);
    return true;
}

bool SceneLoader::Fill(Scene& scene) {
    const std::string path = "Scenes/" + scene.name();
    auto doc = Resources::LoadJson(path);
    if (!doc) return false;
    auto roots = doc->find("roots");
    if (roots == doc->end() || !roots->is_array()) {
        Debug::LogError("resource '" + path + "': /roots: expected an array of objects");
        return false;
    }
    // Build every root first so that a bad one leaves the scene untouched.
    std::vector<std::unique_ptr<GameObject>> built;
    FieldErrors errors;
    // A bad root does not end the loop, so the errors of all roots are reported together.
    for (size_t i = 0; i < roots->size(); ++i) {
        FieldErrors rootErrors;
        auto root = PrefabLoader::Build((*roots)[i], rootErrors);
        for (auto& line : rootErrors.lines)
            errors.Add("/roots/" + std::to_string(i), line);
        if (root) built.push_back(std::move(root));
    }
    // One error in any root refuses the whole scene; the roots already built are destroyed with
    // the vector.
    if (!errors.empty()) {
        for (auto& line : errors.lines)
            Debug::LogError("resource '" + path + "': " + line);
        return false;
    }
    for (auto& root : built)
        GameObject::Attach(std::move(root), nullptr, &scene);
    return true;
}
