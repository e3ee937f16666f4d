// StorageAudio: the loader object, the worker download and the clip it becomes.
#include "game/services/StorageAudio.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "game/toolkit/BlankBehaviour.h"

namespace {
// Turns a path or address into an audio clip without blocking the main thread on the transfer.
// loadAudio creates a host object and starts LoadRoutine on it; the routine sends Download to a
// worker and waits until a main-thread continuation has filled the shared DownloadState. The bytes
// then go through MakeClip, and the callback receives the clip. Empty bytes are the failure signal
// along the whole chain, with the error text serving only the log.
constexpr std::string_view kFileScheme = "file://";

bool StartsWith(const std::string& text, std::string_view prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

bool IsHttp(const std::string& path) {
    return StartsWith(path, "http://") || StartsWith(path, "https://");
}

// What a download left for the routine; written by the main-thread continuation only.
struct DownloadState {
    bool done = false;
    std::string bytes;
    std::string error;
};
}  // namespace

void StorageAudio::loadAudio(const std::string& path, Completed onCompleted) {
    // Each call gets its own host, so several loads can run side by side.
    GameObject* host = GameObject::Create(kLoaderName);
    Object::DontDestroyOnLoad(host);
    auto* loader = host->AddComponent<BlankBehaviour>();
    loader->StartCoroutine(LoadRoutine(loader, path, std::move(onCompleted)));
}

// Path and callback are taken by value, because the routine goes on after loadAudio has returned.
Routine StorageAudio::LoadRoutine(BlankBehaviour* loader, std::string path, Completed onCompleted) {
    auto state = std::make_shared<DownloadState>();
    // The worker touches only its own copies and returns a continuation that stores the result on
    // the main thread, so the state needs no lock. The shared pointer keeps the state alive for
    // that continuation even if the routine ends early.
    MainThreadQueue::RunOnWorker([path, state]() -> std::function<void()> {
        std::string error;
        std::string bytes = Download(path, error);
        return [state, bytes = std::move(bytes), error = std::move(error)]() mutable {
            state->bytes = std::move(bytes);
            state->error = std::move(error);
            state->done = true;
        };
    });
    // A plain pointer: the routine's own `state` outlives the wait.
    const DownloadState* download = state.get();
    co_await Until{[download] { return download->done; }};
    std::shared_ptr<const AudioClip> clip;
    // An empty file or an empty reply ends here too, with no error text. A missing file, for
    // example, gives empty bytes and "not a readable file", and the callback gets null.
    if (state->bytes.empty())
        Debug::LogError("StorageAudio: nothing to load from '" + path + "' (" + state->error + ")");
    else
        clip = MakeClip(path, std::move(state->bytes));
    state.reset();
    loader->Destroy();
    // Called on failure as well, with null, so a caller waiting for the clip always gets its
    // answer from a routine that reaches this point.
    if (onCompleted) onCompleted(std::move(clip));
}

std::string StorageAudio::Download(const std::string& path, std::string& error) {
    if (IsHttp(path)) return DownloadHttp(path, error);
    if (StartsWith(path, kFileScheme)) return ReadLocalFile(path.substr(kFileScheme.size()), error);
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // With an error code passed in, absolute() returns an empty path on failure instead of
    // throwing; the path is then tried as given.
    return ReadLocalFile(absolute.empty() ? path : absolute.string(), error);
}

#ifdef __EMSCRIPTEN__
// The web edition packs every sound it plays; it downloads none.
std::string StorageAudio::DownloadHttp(const std::string&, std::string& error) {
    error = "addresses are not downloaded in the browser";
    return "";
}
#else
std::string StorageAudio::DownloadHttp(const std::string& address, std::string& error) {
    static const std::regex kParts(R"(^(https?://[^/]+)(/.*)?$)");
    std::smatch parts;
    if (!std::regex_match(address, parts, kParts)) {
        error = "not an http address";
        return "";
    }
    httplib::Client client(parts[1].str());
    client.set_connection_timeout(kTimeoutSeconds);
    client.set_read_timeout(kTimeoutSeconds);
    // The timeouts above limit connecting and each single read, not the sum of many short reads,
    // so the whole transfer has its own deadline, checked as each chunk arrives.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDownloadSeconds);
    std::string body;
    auto response = client.Get(parts[2].matched ? parts[2].str() : "/",
                               [&body, &error, deadline](const char* data, size_t length) {
                                   // Tested before the chunk is appended, so the body never grows
                                   // past 32 * 1024 * 1024 = 33554432 bytes. Returning false
                                   // cancels the request.
                                   if (body.size() + length > kMaxBytes) {
                                       error = "more than " + std::to_string(kMaxBytes) + " bytes";
                                       return false;
                                   }
                                   if (std::chrono::steady_clock::now() > deadline) {
                                       error =
                                           "longer than " + std::to_string(kDownloadSeconds) + " s";
                                       return false;
                                   }
                                   body.append(data, length);
                                   return true;
                               });
    if (!response) {
        // A transfer cancelled by the receiver also arrives here without a response; the reason it
        // recorded is more exact than the library's and is kept.
        if (error.empty()) error = httplib::to_string(response.error());
        return "";
    }
    // The receiver also collects the body of an error page, which must not reach the decoder.
    // Redirects are not followed by default, so they end here as well.
    if (response->status != 200) {
        error = "HTTP " + std::to_string(response->status);
        return "";
    }
    return body;
}
#endif

// Only a regular file of a bounded size: a device or a pipe could be read forever.
std::string StorageAudio::ReadLocalFile(const std::string& path, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        error = "not a readable file";
        return "";
    }
    // If the size cannot be read, file_size returns the largest possible value, so that case is
    // refused here too.
    if (std::filesystem::file_size(path, failed) > kMaxBytes) {
        error = "more than " + std::to_string(kMaxBytes) + " bytes";
        return "";
    }
    // Binary mode keeps the bytes unchanged on platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the file";
        return "";
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::shared_ptr<const AudioClip> StorageAudio::MakeClip(const std::string& path,
                                                        std::string bytes) {
    std::string name = std::filesystem::path(path).stem().string();
    auto clip = AudioClip::FromBytes(name, std::move(bytes));  // reports what does not decode
    if (clip && clip->length() <= 0.0f) {
        Debug::LogError("StorageAudio: the clip from '" + path + "' is empty");
        // A clip without length is turned into null, so callers have one failure value to test.
        return nullptr;
    }
    return clip;
}
