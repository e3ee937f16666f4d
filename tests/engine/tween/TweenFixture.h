// A fresh world and no leftover tweens per test, plus a ready-made moving transform.
#pragma once

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/scene/SceneFixture.h"

class TweenTest : public SceneTest {
protected:
    static Transform* Mover(Vector3 at = {}, const char* name = "mover") {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
};

// Vector3 equality with a tolerance that float frame sums stay within.
#define EXPECT_VEC3_NEAR(actual, expected)         \
    do {                                           \
        const Vector3 a_ = (actual);               \
        const Vector3 e_ = (expected);             \
        EXPECT_NEAR(a_.x, e_.x, 1e-3f) << #actual; \
        EXPECT_NEAR(a_.y, e_.y, 1e-3f) << #actual; \
        EXPECT_NEAR(a_.z, e_.z, 1e-3f) << #actual; \
    } while (0)
