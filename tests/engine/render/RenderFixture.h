// A fresh world and render system per test: the real sprite library and sorting layers, the
// null backend, the default 1080x1920 screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneFixture.h"

class RenderTest : public SceneTest {
protected:
    static Camera* AddCamera(float size = 5.0f, Vector3 position = {0.0f, 0.0f, -10.0f},
                             const std::string& tag = "MainCamera") {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }

    static DrawList Built() {
        DrawList list;
        RenderSystem::BuildFrame(list);
        return list;
    }

    // Errors logged since the test began that mention `text`.
    static int ErrorsMentioning(const std::string& text) {
        const auto& errors = Debug::errors();
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const auto& e) {
            return e.find(text) != std::string::npos;
        }));
    }
};
