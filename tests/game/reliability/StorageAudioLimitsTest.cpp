// What StorageAudio fetches is audio data only, within bounds: a download or a file above the
// size limit, a device or a folder instead of a file, a server that never answers, and bytes
// that are not audio all give no clip and an error naming the source — never a hang.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <thread>

#include "game/services/StorageAudio.h"
#include "tests/game/services/ServicesFixture.h"

class StorageAudioLimitsTest : public ServicesTest {
protected:
    // Loads `path`, running frames until the callback answers; nullopt if it never does.
    std::optional<std::shared_ptr<const AudioClip>> Load(const std::string& path) {
        std::optional<std::shared_ptr<const AudioClip>> result;
        StorageAudio::loadAudio(path, [&result](auto clip) { result = std::move(clip); });
        for (int i = 0; i < 10 && !result; ++i)
            Frames(1);
        return result;
    }
    static bool AnErrorNames(const std::string& source, const std::string& why) {
        for (const std::string& error : Debug::errors())
            if (error.find(source) != std::string::npos && error.find(why) != std::string::npos)
                return true;
        return false;
    }

    httplib::Server server;
};

TEST_F(StorageAudioLimitsTest, ADownloadAboveTheLimitIsRefused) {
    server.Get("/huge.wav", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(StorageAudio::kMaxBytes + 1, 'R'), "audio/wav");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([this] { server.listen_after_bind(); });
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/huge.wav";
    auto clip = Load(address);
    server.stop();
    serving.join();
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, nullptr);
    EXPECT_TRUE(AnErrorNames(address, "more than"));
}

TEST_F(StorageAudioLimitsTest, FilesAboveTheLimitDevicesAndFoldersAreNotRead) {
    const std::string huge = DataFile("huge.wav");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, StorageAudio::kMaxBytes + 1);  // sparse: nothing written
    for (const std::string& path : {huge, std::string("/dev/zero"), dataDir.path().string()}) {
        auto clip = Load(path);
        ASSERT_TRUE(clip) << path << " was never answered";
        EXPECT_EQ(*clip, nullptr) << path;
        EXPECT_TRUE(AnErrorNames(path, "StorageAudio")) << path;
    }
}

TEST_F(StorageAudioLimitsTest, AServerThatNeverAnswersTimesOut) {
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    server.Get("/stalled.wav", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return stopping; });
        response.status = 503;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([this] { server.listen_after_bind(); });
    auto clip = Load("http://127.0.0.1:" + std::to_string(port) + "/stalled.wav");
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    released.notify_all();
    server.stop();
    serving.join();
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, nullptr);
}

TEST_F(StorageAudioLimitsTest, BytesThatAreNotAudioMakeNoClip) {
    const std::string page = DataFile("page.wav");
    std::ofstream(page) << "<html><script>alert(1)</script></html>";
    const std::string fakeHeader = DataFile("fake.wav");
    std::ofstream(fakeHeader, std::ios::binary)
        << "RIFF\xff\xff\xff\x7fWAVEfmt " << std::string(64, '\xff');
    for (const std::string& path : {page, fakeHeader}) {
        auto clip = Load(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(*clip, nullptr) << path;
    }
}
