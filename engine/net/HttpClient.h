#pragma once
// Fetches one URL (http, https or file) into memory with a time limit, on a worker thread, and hands
// the result to the thread that polls it. Nothing of the transfer library shows through.
#include <chrono>
#include <future>
#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    bool ok = false;      // transfer finished and, for http(s), the status was 2xx
    long status = 0;      // http(s) status code; 0 for file URLs and failed transfers
    std::string body;
    std::string error;    // why it failed, for the log
};

class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 1 << 20; // a configuration, not a download

    // Blocking fetch; fails when the whole transfer takes longer than `timeout`.
    static HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout);
};

// One fetch running on its own thread. Poll() returns the response once, on the caller's thread.
class HttpRequest {
public:
    HttpRequest(std::string url, std::chrono::milliseconds timeout);
    ~HttpRequest(); // waits for the worker (bounded by the timeout)
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    std::optional<HttpResponse> Poll();
    bool done() const { return taken_; }

private:
    std::future<HttpResponse> result_;
    bool taken_ = false;
};

} // namespace engine
