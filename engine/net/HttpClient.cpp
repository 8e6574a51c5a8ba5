#include "engine/net/HttpClient.h"

#include <mutex>

#include <curl/curl.h>

namespace engine {
namespace {

void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string body;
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

} // namespace

HttpResponse HttpClient::Get(const std::string& url, std::chrono::milliseconds timeout) {
    EnsureGlobalInit();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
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
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    if (sink.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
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

HttpRequest::HttpRequest(std::string url, std::chrono::milliseconds timeout)
    : result_(std::async(std::launch::async, [url = std::move(url), timeout] { return HttpClient::Get(url, timeout); })) {}

HttpRequest::~HttpRequest() {
    if (result_.valid()) result_.wait();
}

std::optional<HttpResponse> HttpRequest::Poll() {
    if (taken_ || !result_.valid()) return std::nullopt;
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    taken_ = true;
    return result_.get();
}

} // namespace engine
