// StorageAudio: loads an audio clip from a file path, a file:// address or an http(s)://
// address (fetched with cpp-httplib, with a timeout) and hands it, or null when it cannot be
// fetched or decoded, to a callback on the main thread. What it fetches is only ever decoded
// as audio, and never more than kMaxBytes of it nor for longer than kDownloadSeconds. The work runs
// on a worker thread, hosted by a "Storage Audio Loader" object that survives scene loads and is
// destroyed when the clip is delivered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"

class BlankBehaviour;

class StorageAudio {
public:
    using Completed = std::function<void(std::shared_ptr<const AudioClip>)>;

    static constexpr const char* kLoaderName = "Storage Audio Loader";
    static constexpr int kTimeoutSeconds = 5;
    // Far above any clip the game ships; a bigger download is refused, not decoded.
    static constexpr size_t kMaxBytes = 32u << 20;
    // A server that trickles bytes cannot hold the loader for longer than this.
    static constexpr int kDownloadSeconds = 30;

    static void loadAudio(const std::string& path, Completed onCompleted);

private:
    static Routine LoadRoutine(BlankBehaviour* loader, std::string path, Completed onCompleted);
    // The bytes at `path` (empty when there are none); worker thread only.
    static std::string Download(const std::string& path, std::string& error);
    static std::string DownloadHttp(const std::string& address, std::string& error);
    static std::string ReadLocalFile(const std::string& path, std::string& error);
    static std::shared_ptr<const AudioClip> MakeClip(const std::string& path, std::string bytes);
};
