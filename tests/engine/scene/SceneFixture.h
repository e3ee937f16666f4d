// A fresh world per test: no scenes, no routines, the clock at zero.
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            FrameLoop::RunFrame(dt);
    }
};
