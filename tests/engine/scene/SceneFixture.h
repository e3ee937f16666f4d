// A fresh world per test: no scenes, routines, services, caches or settings; the clock at
// zero (EngineWorld::Reset).
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/world/EngineWorld.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { EngineWorld::Reset(); }
    void TearDown() override { EngineWorld::Reset(); }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            FrameLoop::RunFrame(dt);
    }
};
