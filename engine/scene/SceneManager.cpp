// Scene loading and replacement.
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"

// Holds the open scenes, the active one and a separate kept scene, and carries out the change from
// one scene to the next. Load requests go into a pending list; ProcessLoads builds each through
// the installed loader on one pass and activates it on a later one through Replace, which destroys
// the old roots. OpenSceneNow does both steps at once. When nothing is open, an empty, activated
// scene is created here, so GetActiveScene has something to return.
Scene& SceneManager::DefaultScene() {
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
        active_ = scenes_.back().get();
        active_->Activate();
    }
    return *active_;
}

Scene* SceneManager::GetActiveScene() {
    return &DefaultScene();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> list;
    for (auto& s : scenes_)
        list.push_back(s.get());
    if (kept_) list.push_back(kept_.get());
    return list;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
    // A name outside the build list gives -1, which does not stop the load: the loader still gets
    // a scene with that name.
    return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const std::string& name, int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({name, buildIndex, op, nullptr});
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    Queue(name, BuildIndexOf(name));
}

void SceneManager::LoadScene(int buildIndex) {
    LoadSceneAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
        Debug::LogError("no scene at build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        return op;
    }
    return Queue(buildScenes_[buildIndex], buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Queue(name, BuildIndexOf(name));
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>(name, buildIndex);
    // A missing loader counts as a failure, and a scene the loader gave up on is discarded with
    // whatever it holds.
    if (!loader_ || !loader_(*scene)) {
        Debug::LogError("scene '" + name + "' could not be loaded");
        return nullptr;
    }
    return scene;
}

void SceneManager::Replace(std::unique_ptr<Scene> scene) {
    // Relies on DestroyNow to take each root out of the list; the list is read afresh each time,
    // not iterated, because it shrinks. The kept scene is not in scenes_, so its objects stay.
    for (auto& old : scenes_)
        while (!old->roots_.empty())
            DestroyQueue::DestroyNow(old->roots_.back().get());
    scenes_.clear();
    // Set before Activate, so that objects asking for the active scene as they wake get the new
    // one.
    active_ = scene.get();
    scenes_.push_back(std::move(scene));
    active_->Activate();
}

bool SceneManager::OpenSceneNow(const std::string& name) {
    auto scene = Build(name, BuildIndexOf(name));
    // A failed build leaves the open scenes untouched.
    if (!scene) return false;
    Replace(std::move(scene));
    return true;
}

void SceneManager::ProcessLoads() {
    // The index moves on only when an entry stays; erasing one brings the next to the same index.
    for (size_t i = 0; i < pending_.size();) {
        PendingLoad& load = pending_[i];
        if (!load.scene && !load.failed) {
            load.scene = Build(load.name, load.buildIndex);
            load.failed = !load.scene;
            load.operation->progress_ = 0.9f;
            ++i;  // activation comes in a later frame at the earliest, as a real load
            continue;
        }
        if (load.failed) {
            pending_.erase(pending_.begin() + static_cast<long>(i));
            continue;
        }
        if (!load.operation->allowSceneActivation) {
            ++i;
            continue;
        }
        // Taken out before the erase, which invalidates the load reference. Replace runs last
        // because waking objects may queue further loads and reallocate the list.
        auto op = load.operation;
        auto scene = std::move(load.scene);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        Replace(std::move(scene));
        op->progress_ = 1.0f;
        op->isDone_ = true;
    }
}

void SceneManager::MoveToKeptScene(GameObject* root) {
    if (!kept_) {
        kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        // Set directly, as a new scene has no roots to wake.
        kept_->activated_ = true;
    }
    Scene* from = root->rootScene_;
    // Only roots have a rootScene_, so an object under a parent is left where it is.
    if (!from || from == kept_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [root](const auto& g) { return g.get() == root; });
    if (it == from->roots_.end()) return;
    // Ownership moves first; the erase then removes just an empty pointer.
    kept_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    root->rootScene_ = kept_.get();
}

void SceneManager::Reset() {
    // Also drops scenes that were built but not yet activated. The loader and the build list stay
    // installed.
    pending_.clear();
    for (auto& s : scenes_)
        while (!s->roots_.empty())
            DestroyQueue::DestroyNow(s->roots_.back().get());
    if (kept_)
        while (!kept_->roots_.empty())
            DestroyQueue::DestroyNow(kept_->roots_.back().get());
    scenes_.clear();
    kept_.reset();
    active_ = nullptr;
}
