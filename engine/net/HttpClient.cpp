#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>

#include <curl/curl.h>

namespace engine {

struct HttpClient::Transfer {
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    CURLM* multi = nullptr; // set while the worker polls it, so Cancel can wake it
};

namespace {

void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string body;
    std::string retryAfter;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink.body.size() + bytes > HttpClient::kMaxBodyBytes) {
        sink.tooLarge = true;
        return 0; // aborts the transfer
    }
    sink.body.append(data, bytes);
    return bytes;
}

size_t Header(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    static constexpr std::string_view kName = "retry-after:";
    std::string line(data, bytes);
    if (line.size() > kName.size()) {
        std::string head = line.substr(0, kName.size());
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (head == kName) {
            std::string value = line.substr(kName.size());
            const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
            value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
            value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
            sink.retryAfter = value;
        }
    }
    return bytes;
}

HttpResponse Run(const std::string& url, std::chrono::milliseconds timeout, HttpClient::Transfer* transfer) {
    EnsureGlobalInit();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!curl || !multi) {
        if (curl) curl_easy_cleanup(curl);
        if (multi) curl_multi_cleanup(multi);
        response.error = "the transfer library could not start";
        return response;
    }
    Sink sink;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // worker threads must not get SIGALRM
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_multi_add_handle(multi, curl);
    if (transfer) {
        std::lock_guard lock(transfer->mutex);
        transfer->multi = multi;
    }

    // Poll in slices; a cancel wakes the poll at once.
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (transfer && transfer->cancel) {
            response.cancelled = true;
            break;
        }
        curl_multi_perform(multi, &running);
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    if (transfer) {
        std::lock_guard lock(transfer->mutex);
        transfer->multi = nullptr;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_multi_remove_handle(multi, curl);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);

    response.retryAfter = sink.retryAfter;
    if (response.cancelled) {
        response.error = "the request was cancelled";
    } else if (sink.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = message[0] ? message : curl_easy_strerror(code);
    } else if (response.status != 0 && (response.status < 200 || response.status >= 300)) {
        response.error = "the server answered " + std::to_string(response.status);
    } else {
        response.ok = true;
        response.body = std::move(sink.body);
    }
    return response;
}

} // namespace

HttpResponse HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout) { return Run(url, timeout, nullptr); }

std::optional<double> HttpClient::RetryAfterSeconds(const std::string& value, std::chrono::system_clock::time_point now) {
    if (value.empty()) return std::nullopt;
    if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
        if (value.size() > 9) return std::nullopt;
        return std::stod(value);
    }
    const time_t date = curl_getdate(value.c_str(), nullptr);
    if (date < 0) return std::nullopt;
    const double seconds = std::difftime(date, std::chrono::system_clock::to_time_t(now));
    return std::max(0.0, seconds);
}

HttpRequest::HttpRequest(std::string url, std::chrono::milliseconds timeout)
    : transfer_(std::make_shared<HttpClient::Transfer>()),
      result_(std::async(std::launch::async, [url = std::move(url), timeout, transfer = transfer_] {
          return Run(url, timeout, transfer.get());
      })) {}

HttpRequest::~HttpRequest() {
    if (!result_.valid()) return;
    Cancel();
    result_.wait();
}

void HttpRequest::Cancel() {
    transfer_->cancel = true;
    std::lock_guard lock(transfer_->mutex);
    if (transfer_->multi) curl_multi_wakeup(transfer_->multi);
}

std::optional<HttpResponse> HttpRequest::Poll() {
    if (taken_ || !result_.valid()) return std::nullopt;
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    taken_ = true;
    return result_.get();
}

} // namespace engine
