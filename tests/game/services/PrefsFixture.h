// A fresh in-memory preference store per test that counts flushes, so a test can tell a
// write that was saved at once from one that was only kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/world/EngineWorld.h"

class CountingPrefsStore : public MemoryPrefsStore {
public:
    explicit CountingPrefsStore(int& saves) : saves_(saves) {}
    void Save() override { ++saves_; }

private:
    int& saves_;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineWorld::Reset();
        PlayerPrefs::Use(std::make_unique<CountingPrefsStore>(saves));
    }
    void TearDown() override { EngineWorld::Reset(); }

    int saves = 0;
};
