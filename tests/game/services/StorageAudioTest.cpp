// Loading clips from a path, a file:// address and a loopback http:// address, and the
// null result for what cannot be fetched or decoded; the loader object goes away each time.
#include "game/services/StorageAudio.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <thread>

#include "tests/game/services/ServicesFixture.h"

// Drives the audio loader from request to answer and checks both the clip and the clean-up of the
// loader's object. Load does the common work: it makes the request, runs frames until the callback
// fires and then looks for the object again. The tests feed it file paths, file addresses, a local
// HTTP server and unusable input.
class StorageAudioTest : public ServicesTest {
protected:
    // Loads `path` and runs frames until the callback answers; nullopt if it never does.
    std::optional<std::shared_ptr<const AudioClip>> Load(const std::string& path) {
        // Keeps three outcomes apart: no value means the callback never ran, a null pointer means
        // it ran without a clip, and otherwise it holds the clip.
        std::optional<std::shared_ptr<const AudioClip>> result;
        StorageAudio::loadAudio(path, [&result](auto clip) { result = std::move(clip); });
        EXPECT_NE(GameObject::Find(StorageAudio::kLoaderName), nullptr);
        // Stops after ten frames, so a request that gets no answer fails the test instead of
        // hanging it.
        for (int i = 0; i < 10 && !result; ++i)
            Frames(1);
        // One more frame gives the loader object time to go away after the answer.
        Frames(1);
        EXPECT_EQ(GameObject::Find(StorageAudio::kLoaderName), nullptr);
        return result;
    }
    static std::string SoundFile() { return *AssetPaths::FindFile("Sounds/Coin", {".wav"}); }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(DataFile(name), std::ios::binary) << bytes;
        return DataFile(name);
    }
};

TEST_F(StorageAudioTest, LoadsAFilePathAndAFileAddress) {
    for (const std::string& path : {SoundFile(), "file://" + SoundFile()}) {
        auto clip = Load(path);
        ASSERT_TRUE(clip) << path;
        ASSERT_NE(*clip, nullptr) << path;
        EXPECT_EQ((*clip)->name(), "Coin");
        EXPECT_GT((*clip)->length(), 0.0f);
    }
}

TEST_F(StorageAudioTest, LoadsFromALoopbackServer) {
    const std::string bytes = *AssetPaths::ReadFile(SoundFile());
    httplib::Server server;
    server.Get("/clip.wav", [&bytes](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "audio/wav");
    });
    server.Get("/missing.wav",
               [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    // Binding before the thread starts makes the port known for the addresses below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto found = Load(base + "/clip.wav");
    auto missing = Load(base + "/missing.wav");
    // The server is stopped and its thread joined before the fatal assertions: returning from the
    // test with a thread still joinable would end the whole program.
    server.stop();
    serving.join();
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->name(), "clip");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, nullptr);
}

TEST_F(StorageAudioTest, WhatCannotBeReadOrDecodedGivesNone) {
    // A missing file, an empty file and text without sound data: each must answer with a null clip
    // rather than not answer at all.
    const std::string cases[] = {DataFile("nowhere.wav"), WriteFile("empty.wav", ""),
                                 WriteFile("text.wav", "not a sound at all")};
    for (const std::string& path : cases) {
        auto clip = Load(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(*clip, nullptr) << path;
    }
    // At least one error per case; further error lines do no harm.
    EXPECT_GE(Debug::errors().size(), 3u);
}
