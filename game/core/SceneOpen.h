// SceneOpen: a button that opens the scene named `sceneName`, replacing the open scenes.
// Which scene, and where such buttons sit, is scene content.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class SceneOpen : public Behaviour {
    LOODASH_COMPONENT("SceneOpen")

public:
    void Visit(FieldVisitor& v) override { v("sceneName", sceneName); }
    void Start() override;

    std::string sceneName;
};
