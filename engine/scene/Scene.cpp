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
    for (size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->RefreshActive(true);
}
