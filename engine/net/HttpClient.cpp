/*
 * Fetches a URL through libcurl into one HttpResponse, either blocking the caller (Get) or on a
 * worker that HttpRequest starts and Poll asks about. Both paths end in Run, which drives one easy
 * handle inside its own multi handle, since a multi poll can be woken from another thread. The
 * callbacks collect the answer in a Sink on Run's stack, and Run then decides between body and
 * error. A request and its worker share a Transfer, through which Cancel reaches the poll.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string>

// The functions are called through pointers: no type-checking macros in their place.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {

struct HttpClient::Transfer {
    // Atomic because the worker reads it between polls without holding the mutex.
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    CURLM* multi = nullptr; // set while the worker polls it, so Cancel can wake it
};

namespace {

// libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH...) are loaded when the
// first transfer needs them, not at every start: most runs never fetch anything.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_getdate) getdate = nullptr;
    std::string error; // why it could not be loaded; empty once loaded
};

// Loaded and initialised once, from whichever thread asks first. Null with `error` set when the
// library or one of its functions is missing.
const CurlLibrary& Curl() {
    // A function-local static: threads that arrive during the load wait for it, and afterwards the
    // table is only read.
    static const CurlLibrary library = [] {
        CurlLibrary c;
        SharedLibrary lib("libcurl.so.4", "Debian's libcurl4 package", "libcurl 7.85 or later");
        lib.Bind(c.global_init, "curl_global_init");
        lib.Bind(c.easy_init, "curl_easy_init");
        lib.Bind(c.easy_setopt, "curl_easy_setopt");
        lib.Bind(c.easy_getinfo, "curl_easy_getinfo");
        lib.Bind(c.easy_cleanup, "curl_easy_cleanup");
        lib.Bind(c.easy_strerror, "curl_easy_strerror");
        lib.Bind(c.multi_init, "curl_multi_init");
        lib.Bind(c.multi_add_handle, "curl_multi_add_handle");
        lib.Bind(c.multi_remove_handle, "curl_multi_remove_handle");
        lib.Bind(c.multi_perform, "curl_multi_perform");
        lib.Bind(c.multi_poll, "curl_multi_poll");
        lib.Bind(c.multi_wakeup, "curl_multi_wakeup");
        lib.Bind(c.multi_info_read, "curl_multi_info_read");
        lib.Bind(c.multi_cleanup, "curl_multi_cleanup");
        lib.Bind(c.getdate, "curl_getdate");
        c.error = lib.error();
        if (lib.ok()) c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return library;
}

bool CurlLoaded() { return Curl().error.empty(); }

// Filled by the two callbacks while the transfer runs, so it must outlive the easy handle that
// points to it.
struct Sink {
    std::string body;
    std::string retryAfter;
    bool tooLarge = false;
};

// Called for each chunk of the body. Returning a count other than the one received makes libcurl
// fail the transfer; a body of exactly kMaxBodyBytes still passes.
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

// Called for each header line, with its line ending. "Retry-After: 120\r\n" is matched without
// regard to case and leaves "120"; a later such header overwrites an earlier one.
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
            // base() is the position just after the last non-space character, so this cuts the
            // trailing line ending.
            value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
            sink.retryAfter = value;
        }
    }
    return bytes;
}

HttpResponse Run(const std::string& url, std::chrono::milliseconds timeout, HttpClient::Transfer* transfer) {
    HttpResponse response;
    const CurlLibrary& api = Curl();
    if (!api.error.empty()) {
        response.error = api.error;
        return response;
    }
    CURL* curl = api.easy_init();
    CURLM* multi = api.multi_init();
    // Either handle may exist without the other, so each is released on its own.
    if (!curl || !multi) {
        if (curl) api.easy_cleanup(curl);
        if (multi) api.multi_cleanup(multi);
        response.error = "the transfer library could not start";
        return response;
    }
    Sink sink;
    // Starts empty so that the error branch below can tell whether libcurl wrote a detailed
    // message.
    char message[CURL_ERROR_SIZE] = {};
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // The URL passed in may name a local file, but a redirect may not lead to one.
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Limits the whole transfer, redirects included; libcurl takes 0 as no limit.
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // worker threads must not get SIGALRM
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, &sink);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    api.multi_add_handle(multi, curl);
    if (transfer) {
        // A cancel that came before this point found no handle to wake, but the loop tests the
        // flag before its first perform.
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
        api.multi_perform(multi, &running);
        // A wakeup sent between the flag test and this call is not lost: libcurl then makes this
        // poll return at once.
        if (running > 0) api.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    // The transfer's own result arrives only as a message. After a cancel there may be none and
    // code stays CURLE_OK, which is why cancelled is tested first below.
    while (CURLMsg* msg = api.multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    // Withdrawn under the lock before the cleanup, so Cancel cannot wake a handle that is already
    // freed.
    if (transfer) {
        std::lock_guard lock(transfer->mutex);
        transfer->multi = nullptr;
    }
    // Must be read before the easy handle is cleaned up. It stays 0 for a file URL, which the
    // status test below accepts.
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    api.multi_remove_handle(multi, curl);
    api.easy_cleanup(curl);
    api.multi_cleanup(multi);

    // Passed on for failures too, since a refusal such as 503 is where this header matters.
    response.retryAfter = sink.retryAfter;
    if (response.cancelled) {
        response.error = "the request was cancelled";
    } else if (sink.tooLarge) {
        // Tested before code, because the aborted write also shows up there as a plain write
        // error.
        response.error = "the answer is larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = message[0] ? message : api.easy_strerror(code);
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

// Accepts both forms of the header: "120" gives 120, a date 90 seconds after now gives 90, and a
// past date gives 0. Empty or unreadable text gives nullopt.
std::optional<double> HttpClient::RetryAfterSeconds(const std::string& value, std::chrono::system_clock::time_point now) {
    if (value.empty()) return std::nullopt;
    if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Caps the count at 999999999 seconds; longer numbers are treated as unreadable.
        if (value.size() > 9) return std::nullopt;
        return std::stod(value);
    }
    if (!CurlLoaded()) return std::nullopt; // the dates are read by the transfer library
    const time_t date = Curl().getdate(value.c_str(), nullptr);
    if (date < 0) return std::nullopt;
    const double seconds = std::difftime(date, std::chrono::system_clock::to_time_t(now));
    return std::max(0.0, seconds);
}

// The lambda copies transfer_, so that member must be initialised before result_. The copy shares
// ownership, keeping the Transfer alive for the worker.
HttpRequest::HttpRequest(std::string url, std::chrono::milliseconds timeout)
    : transfer_(std::make_shared<HttpClient::Transfer>()),
      result_(std::async(std::launch::async, [url = std::move(url), timeout, transfer = transfer_] {
          return Run(url, timeout, transfer.get());
      })) {}

// Once Poll has handed over the response the future is no longer valid and nothing is left to wait
// for. Otherwise cancelling first keeps the wait short.
HttpRequest::~HttpRequest() {
    if (!result_.valid()) return;
    Cancel();
    result_.wait();
}

void HttpRequest::Cancel() {
    // Set before the wakeup, so the woken worker finds it on its next pass.
    transfer_->cancel = true;
    std::lock_guard lock(transfer_->mutex);
    if (transfer_->multi) Curl().multi_wakeup(transfer_->multi); // set only once the library is loaded
}

// Never waits for the transfer: it gives nullopt while the worker runs, the response once, and
// nullopt from then on.
std::optional<HttpResponse> HttpRequest::Poll() {
    if (taken_ || !result_.valid()) return std::nullopt;
    if (result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    taken_ = true;
    return result_.get();
}

} // namespace engine
