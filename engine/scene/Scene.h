// Scene: a named set of root game objects loaded from a scene asset. A scene loaded in
// the background stays unactivated (its objects asleep) until activation is allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool activated() const { return activated_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Wakes every root: the scene's objects start living.
    void Activate();

private:
    friend class GameObject;
    friend class Transform;
    friend class DestroyQueue;
    friend class SceneManager;

    std::string name_;
    int buildIndex_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
