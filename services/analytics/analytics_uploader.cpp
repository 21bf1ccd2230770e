// AnalyticsUploader: batches, back-off and the POST itself, on libcurl.
#include "services/analytics/analytics_uploader.h"

#include <algorithm>
#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace tusk {
namespace {

using Clock = std::chrono::steady_clock;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The answer's body is not needed; reading it keeps it off stdout.
size_t IgnoreBody(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

// The messages never repeat the address: it may carry a user name and password.
Result<void> CheckAnalyticsEndpoint(const std::string& endpoint) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return Error{"the endpoint cannot be checked (out of memory)"};
    // The flag lets a scheme libcurl does not handle through the parser, so that the check below
    // can refuse it with a message that names the scheme.
    if (curl_url_set(url.get(), CURLUPART_URL, endpoint.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return Error{"the endpoint is not an address"};
    char* scheme = nullptr;
    char* host = nullptr;
    const bool hasScheme = curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const bool hasHost = curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    // Copied before the curl_free calls below, since the text libcurl handed out is gone after
    // them and the error message still needs it.
    const std::string schemeText = hasScheme ? scheme : "";
    curl_free(scheme);
    curl_free(host);
    if (schemeText != "http" && schemeText != "https")
        return Error{"the endpoint is not an http or https address (it begins \"" + schemeText + ":\")"};
    if (!hasHost) return Error{"the endpoint names no host"};
    return {};
}

bool AnalyticsUploader::LibraryReady() {
    // Once per process, before any thread of ours uses libcurl.
    static const CURLcode initialised = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) log::Write(fmt::format("analytics: the upload library did not start: {}", curl_easy_strerror(code)));
        return code;
    }();
    // The first call's code is kept for the life of the process, so a failed start is not tried
    // again and each later call gives the same answer.
    return initialised == CURLE_OK;
}

AnalyticsUploader::AnalyticsUploader(AnalyticsUploadDef uploadDef) : def(std::move(uploadDef)) {
    LibraryReady();
    // Started last, in the constructor's body, because Run uses the mutex, the backlog and `def`
    // at once; by now they are all constructed.
    thread = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so that the worker cannot test its predicate, miss the change and
        // then sleep through the notify.
        stopping = true;
    }
    wake.notify_all();
    // Joined with the mutex released: Run has to take it again after a request before it can see
    // `stopping`.
    thread.join();
}

void AnalyticsUploader::Add(std::vector<std::string> lines) {
    {
        std::lock_guard lock(mutex);
        for (std::string& line : lines) backlog.push_back(std::move(line));
        const std::size_t over = backlog.size() > def.backlogLines ? backlog.size() - def.backlogLines : 0;
        // With 19,950 lines held and 100 added, a backlog limit of 20,000 drops the 50 oldest.
        // These may belong to a batch Run is sending at the moment, which is why `pushedOut`
        // changes under the same lock.
        backlog.erase(backlog.begin(), backlog.begin() + static_cast<std::ptrdiff_t>(over));
        pushedOut += over;
    }
    wake.notify_all();
}

std::uint64_t AnalyticsUploader::LinesSent() const {
    std::lock_guard lock(mutex);
    return sent;
}

std::uint64_t AnalyticsUploader::LinesPushedOut() const {
    std::lock_guard lock(mutex);
    return pushedOut;
}

void AnalyticsUploader::Run() {
    std::chrono::milliseconds delay = def.firstRetryDelay;
    Clock::time_point nextAttempt = Clock::now();
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !backlog.empty(); });
        // Only stopping cuts the back-off short: an Add in the meantime wakes the thread, but the
        // predicate sends it back to sleep until `nextAttempt`. At the start and after a success
        // that time has already passed, so the batch goes out at once.
        wake.wait_until(lock, nextAttempt, [this] { return stopping; });
        if (stopping) return;
        // The batch stays on the backlog while it is sent, so that a failure keeps it in order.
        const std::size_t count = std::min(backlog.size(), def.batchLines);
        std::string body;
        for (std::size_t i = 0; i < count; ++i) body.append(backlog[i]).push_back('\n');
        const std::uint64_t pushedOutBefore = pushedOut;
        // Add and the counters' readers need the mutex, so holding it through the request would
        // make them wait on the network. `body` is a copy, so changes to the backlog do not touch
        // what is being sent.
        lock.unlock();
        const bool delivered = Send(body);
        lock.lock();
        if (delivered) {
            // Lines pushed out meanwhile were the oldest, that is the front of the batch just sent.
            const std::size_t gone = static_cast<std::size_t>(std::min<std::uint64_t>(count, pushedOut - pushedOutBefore));
            // If 20 lines of a 500-line batch were pushed out during the request, 480 of it are
            // still at the front and are erased here. If 600 were, `gone` stops at 500 and nothing
            // is erased, as the front then holds unsent lines.
            backlog.erase(backlog.begin(), backlog.begin() + static_cast<std::ptrdiff_t>(count - gone));
            sent += count;
            delay = def.firstRetryDelay;
            nextAttempt = Clock::now();
        } else {
            nextAttempt = Clock::now() + delay;
            // The wait just set uses the delay before doubling. With the defaults, failures in a
            // row wait 2, 4, 8 and so on up to 256 seconds, then 300 each time.
            delay = std::min(delay * 2, def.longestRetryDelay);
        }
    }
}

bool AnalyticsUploader::Send(const std::string& body) const {
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return false;
    // "Expect:" leaves out the 100-continue round trip before a larger batch.
    curl_slist* headerList = nullptr;
    for (const char* header : {"Content-Type: application/x-ndjson", "Expect:"})
        if (curl_slist* longer = curl_slist_append(headerList, header)) headerList = longer;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(headerList);
    curl_easy_setopt(easy.get(), CURLOPT_URL, def.endpoint.c_str());
    // Checked at start already; this keeps libcurl itself to the same two protocols, redirects included.
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
    // not just this thread.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(def.requestTimeout.count()));
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps the pointer and copies nothing, so `body` must stay alive and unchanged until
    // curl_easy_perform returns.
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, IgnoreBody);
    const CURLcode result = curl_easy_perform(easy.get());
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        log::Write(fmt::format("analytics: sending {} bytes failed: {}", body.size(), curl_easy_strerror(result)));
        return false;
    }
    // curl_easy_perform also succeeds when the server answers with an error, so the status is
    // tested separately. Redirects are not followed, so a 3xx answer counts as a failure too.
    if (status < 200 || status >= 300) {
        log::Write(fmt::format("analytics: the endpoint answered {}; the batch is kept for later", status));
        return false;
    }
    return true;
}

}  // namespace tusk
