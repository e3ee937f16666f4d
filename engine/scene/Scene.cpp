// Scene roots and activation.
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

Scene::~Scene() {
    roots_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> list;
    for (auto& r : roots_)
        list.push_back(r.get());
    return list;
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    // A root may move itself to the kept scene while it wakes; wake every root that was here.
    for (GameObject* root : GetRootGameObjects())
        root->RefreshActive(true);
}
