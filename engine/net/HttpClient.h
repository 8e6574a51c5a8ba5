#pragma once
// Fetches one URL (http, https or file) into memory with a time limit, on a worker thread, and hands
// the result to the thread that polls it. Nothing of the transfer library shows through.
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
    bool ok = false;        // transfer finished and, for http(s), the status was 2xx
    bool cancelled = false; // the request was cancelled before it finished
    long status = 0;        // http(s) status code; 0 for file URLs and failed transfers
    std::string body;
    std::string error;      // why it failed, for the log
    std::string retryAfter; // the Retry-After header as sent, empty when there was none
};

class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 1 << 20; // a configuration, not a download

    // Blocking fetch; fails when the whole transfer takes longer than `timeout`.
    static HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout);

    // Seconds to wait that a Retry-After value asks for: a number of seconds or an HTTP date
    // (counted from `now`). Nullopt when the value is neither.
    static std::optional<double> RetryAfterSeconds(const std::string& value, std::chrono::system_clock::time_point now);

    struct Transfer; // shared between a request and its worker
};

// One fetch running on its own thread. Poll() returns the response once, on the caller's thread.
// Destroying a request that is still running cancels its transfer at once (a silent server never
// holds up the caller) and waits only for the worker to notice.
class HttpRequest {
public:
    HttpRequest(std::string url, std::chrono::milliseconds timeout);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    std::optional<HttpResponse> Poll();
    void Cancel();
    bool done() const { return taken_; }

private:
    std::shared_ptr<HttpClient::Transfer> transfer_;
    std::future<HttpResponse> result_;
    bool taken_ = false;
};

} // namespace engine
