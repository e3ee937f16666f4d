// BrowserFetch: the fetch attributes, the size check while bytes arrive, and the answer.
#include "engine/platform/web/BrowserFetch.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace {
struct Request {
    BrowserFetch::Done done;
    size_t maxBytes;
    double deadlineSeconds;
    double startedMs = emscripten_get_now();
    bool tooLarge = false;  // the transfer said so on the way
};

std::string RetryAfter(emscripten_fetch_t* fetch) {
    const size_t size = emscripten_fetch_get_response_headers(fetch, nullptr, 0);
    std::vector<char> headers(size + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::istringstream lines(headers.data());
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name != "retry-after") continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        return value;
    }
    return "";
}

// Hands the answer over and frees the transfer; the browser calls nothing after this.
void Finish(emscripten_fetch_t* fetch, BrowserResponse response) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    emscripten_fetch_close(fetch);
    request->done(std::move(response));
}

std::string TooLarge(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

void Succeeded(emscripten_fetch_t* fetch) {
    const auto* request = static_cast<const Request*>(fetch->userData);
    BrowserResponse response;
    response.status = fetch->status;
    if (request->tooLarge || fetch->numBytes > request->maxBytes) {
        response.status = 0;
        response.error = TooLarge(request->maxBytes);
    } else {
        response.retryAfter = RetryAfter(fetch);
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    Finish(fetch, std::move(response));
}

// The browser's timeout is told by when it came: what status the transfer had reached by
// then says nothing, and a server that drips its body past the deadline is out of time.
void Failed(emscripten_fetch_t* fetch) {
    const auto* request = static_cast<const Request*>(fetch->userData);
    BrowserResponse response;
    response.timedOut =
        emscripten_get_now() - request->startedMs >= request->deadlineSeconds * 1000.0;
    if (response.timedOut) {
        response.error = "no whole answer within the deadline";
    } else if (fetch->status == 0) {
        response.error = "the address cannot be reached";
    } else {
        response.status = fetch->status;
        response.retryAfter = RetryAfter(fetch);
    }
    Finish(fetch, std::move(response));
}

// The browser goes on with the transfer (closing it here would free what it still calls
// back with); the body is dropped when it ends.
void Progressed(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    if (fetch->totalBytes > request->maxBytes ||
        fetch->dataOffset + fetch->numBytes > request->maxBytes)
        request->tooLarge = true;
}
}  // namespace

void BrowserFetch::Get(const std::string& address, double deadlineSeconds, size_t maxBytes,
                       Done done) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(deadlineSeconds * 1000.0);
    attributes.userData = new Request{std::move(done), maxBytes, deadlineSeconds};
    attributes.onsuccess = Succeeded;
    attributes.onerror = Failed;
    attributes.onprogress = Progressed;
    emscripten_fetch(&attributes, address.c_str());
}
