// A fresh world for the device services: no services yet, no settings, a seeded Random, a
// scratch data directory, worker continuations delivered in the next frame (as the driver
// runs), and every pause change written to `calls` beside whatever the test records there.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/MainThreadQueue.h"
#include "tests/engine/prefs/ScratchDir.h"
#include "tests/engine/scene/SceneFixture.h"

class PlatformTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Application::SetPersistentDataPath(dataDir.path().string());
        Application::SetPauseHandler(
            [this](bool paused) { calls.push_back(paused ? "pause" : "resume"); });
        MainThreadQueue::SetDeterministic(true);
        Random::InitState(7);
    }
    void TearDown() override {
        SceneTest::TearDown();
        MainThreadQueue::SetDeterministic(false);
        Application::SetPauseHandler(nullptr);
        Application::SetPersistentDataPath("");
    }

    std::string DataFile(const std::string& name) const { return (dataDir.path() / name).string(); }

    prefs_test::ScratchDir dataDir;
    std::vector<std::string> calls;
};
