// A fresh world with a default 1080x1920 screen, scripted input and no tweens, plus
// builders for canvases and UI elements.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/SceneFixture.h"

class UITest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
    }

    // A match of 0 scales by screen width, 1 by height.
    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                              float match = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(match);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // An element with fixed size: anchors and pivot at its parent's centre by default.
    static RectTransform* MakeElement(const std::string& name, Transform* parent, Vector2 size,
                                      Vector2 anchoredPosition = {}) {
        auto* rt = RectTransform::Ensure(GameObject::Create(name, parent));
        // This is the real size while the anchors meet in a point; when a test spreads them, it is
        // added to the anchor box instead.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 size,
                            Vector2 anchoredPosition = {}) {
        return MakeElement(name, parent, size, anchoredPosition)
            ->gameObject()
            ->AddComponent<Image>();
    }
    // A press and a release of the primary pointer, one frame each.
    void Tap(Vector2 down, Vector2 up) {
        input->PointerDown(down);
        // The press gets a frame of its own, so it is handled before the release arrives.
        Frames(1);
        input->PointerUp(up);
        Frames(1);
    }

    std::shared_ptr<ScriptedInputSource> input;
};

// Copies both arguments first, so each is evaluated once even when it is a call.
#define EXPECT_VEC2_NEAR(actual, expected)         \
    do {                                           \
        const Vector2 a_ = (actual);               \
        const Vector2 e_ = (expected);             \
        EXPECT_NEAR(a_.x, e_.x, 1e-2f) << #actual; \
        EXPECT_NEAR(a_.y, e_.y, 1e-2f) << #actual; \
    } while (0)
