// SceneManager: the loaded scenes, the active scene, and scene loading by name or build
// index — at once (the change happens at the end of the frame) or in the background with
// activation held back. Scene contents come from a loader that the asset layer installs.
// Objects kept across loads live in a scene of their own, "DontDestroyOnLoad".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

class GameObject;

// Progress of a background load: 0.9 while waiting for activation, done once active.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool isDone_ = false;
};

class SceneManager {
public:
    // Fills a new scene with the content of the asset named after it; false on failure.
    using Loader = std::function<bool(Scene&)>;
    static void SetLoader(Loader loader) { loader_ = std::move(loader); }
    // Scene names in build order (index 0 opens first).
    static void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
    static const std::vector<std::string>& buildScenes() { return buildScenes_; }

    static Scene* GetActiveScene();
    static std::vector<Scene*> LoadedScenes();

    // Replaces the open scenes (kept objects stay) at the end of this frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Opens a scene at once, replacing the open ones: start-up and tests.
    static bool OpenSceneNow(const std::string& name);

    // Frame step: advances background loads and carries out pending changes.
    static void ProcessLoads();
    static void MoveToKeptScene(GameObject* root);
    // Closes every scene, kept objects included.
    static void Reset();

private:
    struct PendingLoad {
        std::string name;
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;  // built, waiting for activation
        bool failed = false;
    };
    static int BuildIndexOf(const std::string& name);
    static std::shared_ptr<AsyncOperation> Queue(const std::string& name, int buildIndex);
    static std::unique_ptr<Scene> Build(const std::string& name, int buildIndex);
    static void Replace(std::unique_ptr<Scene> scene);
    static Scene& DefaultScene();

    static inline Loader loader_;
    static inline std::vector<std::string> buildScenes_;
    static inline std::vector<std::unique_ptr<Scene>> scenes_;
    static inline std::unique_ptr<Scene> kept_;
    static inline Scene* active_ = nullptr;
    static inline std::vector<PendingLoad> pending_;
};

// First active component of type T in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (T* found = root->template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            root->AppendComponentsInChildren(all, includeInactive);
    return all;
}
