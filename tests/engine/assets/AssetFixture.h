// Assets in a scratch folder: each test writes the resources it needs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Debug.h"
#include "tests/engine/scene/SceneFixture.h"

class AssetTest : public SceneTest {
protected:
    std::filesystem::path root;
    std::string savedRoot;

    void SetUp() override {
        SceneTest::SetUp();
        savedRoot = AssetPaths::root();
        // A fresh folder per test: suites share test names and run in parallel.
        std::string pattern = std::filesystem::temp_directory_path() / "loodash-assets-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make " << pattern;
        root = pattern;
        AssetPaths::SetRoot(root.string());
    }
    void TearDown() override {
        SceneTest::TearDown();
        AssetPaths::SetRoot(savedRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& resource, const std::string& text) {
        auto file = root / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(
            file);  // a link to shipped content is replaced, not written through
        std::ofstream(file) << text;
    }
};
