// LoopbackServer: an HTTP server on a free 127.0.0.1 port that answers GET /config — with
// the status, body and Retry-After the test set, or through a handler of the test's own —
// and counts the requests it served. The constructor returns once the server listens, so a
// test that ends at once still stops it. Drip() makes a handler that sends an endless body
// one byte at a time, chunked or delimited by the connection's close.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(int status, std::string body, std::string retryAfter = "")
        : LoopbackServer([=](const httplib::Request&, httplib::Response& response) {
              response.status = status;
              if (!retryAfter.empty()) response.set_header("Retry-After", retryAfter);
              response.set_content(body, "application/json");
          }) {}
    explicit LoopbackServer(httplib::Server::Handler handler) {
        server_.Get("/config",
                    [this, handler](const httplib::Request& request, httplib::Response& response) {
                        ++requests;
                        handler(request, response);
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

    // One byte of a never-ending body every `pause`: each read sees data, so only an overall
    // deadline ends the transfer. It stops once the client hangs up. Chunked, or else with no
    // length at all: a body that ends only when the connection closes.
    static httplib::Server::Handler Drip(std::chrono::milliseconds pause, bool chunked = true) {
        return [pause, chunked](const httplib::Request&, httplib::Response& response) {
            auto drip = [pause](size_t offset, httplib::DataSink& sink) {
                if (offset > 0) std::this_thread::sleep_for(pause);
                return sink.write(offset == 0 ? "{" : " ", 1);
            };
            if (chunked)
                response.set_chunked_content_provider("application/json", drip);
            else
                response.set_content_provider("application/json", drip);
        };
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

    std::atomic<int> requests = 0;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
