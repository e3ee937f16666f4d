// BrowserFetch: one GET through the browser's own fetch (emscripten's fetch API), bounded
// like the desktop's downloads: no answer after `deadlineSeconds` is a failure, and a body
// above `maxBytes` is refused, never handed on. The answer comes
// back on the page's one thread, from the browser's event loop.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct BrowserResponse {
    int status = 0;  // 0 when no answer came
    std::string retryAfter;
    std::string body;
    bool timedOut = false;  // the deadline passed before the whole answer came
    std::string error;      // why no answer came
};

class BrowserFetch {
public:
    using Done = std::function<void(BrowserResponse)>;
    static void Get(const std::string& address, double deadlineSeconds, size_t maxBytes, Done done);
};
