// LoopbackServer: an HTTP server on a free 127.0.0.1 port that answers GET /config with the
// status, body and Retry-After the test set, and counts the requests it served.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(int status, std::string body, std::string retryAfter = "") {
        server_.Get("/config", [=, this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = status;
            if (!retryAfter.empty()) response.set_header("Retry-After", retryAfter);
            response.set_content(body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the listening loop has begun would be missed and the join would hang.
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

    std::atomic<int> requests = 0;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
