/*
 * Runs HTTP transfers on one libcurl multi handle, moved on without blocking by pollInput once a
 * frame. fetch sets up a Transfer and hands it to the multi handle, or queues a refusal; receive
 * gathers the body as it arrives. When libcurl reports an end, finish turns the outcome into a
 * result, release frees the handle, and the callback runs last. Everything happens on the calling
 * thread, so the shared Impl state has no lock.
 */
#include "engine/platform/downloads.h"

#include "engine/core/engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

namespace {

constexpr const char* Schemes = "http,https";

// libcurl's global set-up, once for the process and before any handle.
void initCurlOnce() {
    // A function-local static is initialised once, even if several engines are made in one
    // process.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

struct Downloads::Impl {
    // libcurl keeps raw pointers to this object and its errorText, so it must not move while the
    // handle lives; the map therefore holds it by unique_ptr.
    struct Transfer {
        DownloadId id = 0;
        CURL* handle = nullptr;
        Done done;
        DownloadLimits limits;
        DownloadResult result;
        bool overCap = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    DownloadId nextId = 1;
    std::map<DownloadId, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<Done, DownloadResult>> refused; // failed before starting; told next poll

    // Returning fewer bytes than were offered makes libcurl abort. With a cap of 4096 and 4000
    // bytes held, a chunk of 200 would make 4200, so it is dropped and overCap set.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (t->result.body.size() + bytes > t->limits.maxBytes) {
            t->overCap = true;
            return 0; // ends the transfer
        }
        t->result.body.insert(t->result.body.end(), data, data + bytes);
        return bytes;
    }

    // Must run before release, as the status is read from the handle. overCap is tested first
    // because libcurl reports that abort as a plain write error, which would hide the real cause.
    // CURLE_FILESIZE_EXCEEDED covers a size known to libcurl from the server's announcement.
    void finish(Transfer& t, CURLcode code) {
        curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &t.result.status);
        if (t.overCap) {
            t.result.error = "the body is larger than " + std::to_string(t.limits.maxBytes) + " bytes";
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            t.result.error = "the body is larger than " + std::to_string(t.limits.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // libcurl does not fill the buffer for every failure, so the general text for the code
            // stands in when it is empty.
            t.result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
        } else if (t.result.status >= 400) {
            t.result.error = "HTTP status " + std::to_string(t.result.status);
        }
        t.result.ok = t.result.error.empty();
        if (!t.result.ok) t.result.body.clear();
    }

    // The handle has to leave the multi handle before it is cleaned up.
    void release(Transfer& t) {
        curl_multi_remove_handle(multi, t.handle);
        curl_easy_cleanup(t.handle);
        t.handle = nullptr;
    }
};

Downloads& Downloads::of(Engine& engine) {
    return engine.moduleOrAdd<Downloads>();
}

Downloads::Downloads(Engine&) : impl_(std::make_unique<Impl>()) {
    // The global set-up has to come before the first libcurl handle, which is the multi handle
    // below.
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

Downloads::~Downloads() {
    // Running transfers are released without calling their callbacks, and before the multi handle
    // they belong to goes.
    for (auto& [id, t] : impl_->transfers)
        impl_->release(*t);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool Downloads::fetchable(std::string_view address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

DownloadId Downloads::fetch(std::string_view address, Done done, DownloadLimits limits) {
    const DownloadId id = impl_->nextId++;
    auto refuse = [&](std::string why) {
        DownloadResult r;
        r.error = std::move(why);
        impl_->refused.emplace_back(std::move(done), std::move(r));
        return id;
    };
    if (!fetchable(address))
        return refuse("only http and https addresses are fetched: " + std::string(address));
    CURL* handle = impl_->multi ? curl_easy_init() : nullptr;
    if (!handle) return refuse("no transfer can be made");
    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    t->handle = handle;
    t->done = std::move(done);
    t->limits = limits;
    // A string_view need not end in a zero byte, which libcurl requires. The local copy may die
    // with this call because libcurl copies the URL.
    const std::string url(address);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, Schemes);
    // Redirects have their own protocol list; the check in fetchable sees only the first address.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, Schemes);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    // libcurl reads these arguments as long, hence the casts; half a second becomes 500.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for timeouts, which could disturb the rest of the process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Impl::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets pollInput get from a finished handle back to its Transfer.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(impl_->multi, handle) != CURLM_OK) {
        curl_easy_cleanup(handle);
        return refuse("the transfer could not start");
    }
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

void Downloads::cancel(DownloadId id) {
    auto found = impl_->transfers.find(id);
    if (found == impl_->transfers.end()) return;
    impl_->release(*found->second);
    impl_->transfers.erase(found);
}

std::size_t Downloads::running() const {
    return impl_->transfers.size();
}

void Downloads::pollInput() {
    // Moved out first, as a callback may call fetch and add a new refusal, which then waits for
    // the next poll.
    std::vector<std::pair<Done, DownloadResult>> told = std::move(impl_->refused);
    impl_->refused.clear();
    for (auto& [done, result] : told)
        if (done) done(std::move(result));
    // Tested after the callbacks above, so a transfer they started already moves on in this frame.
    if (impl_->transfers.empty()) return;
    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    // Finished transfers are collected first: a `done` may start or cancel others.
    std::vector<std::unique_ptr<Impl::Transfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // The result code is read before release, because the message is no longer valid once its
        // handle is removed.
        impl_->finish(*t, message->data.result);
        impl_->release(*t);
        auto found = impl_->transfers.find(t->id);
        // Ownership passes to the local list before the map entry is erased, which keeps the
        // Transfer alive until its callback has run.
        finished.push_back(std::move(found->second));
        impl_->transfers.erase(found);
    }
    for (auto& t : finished)
        if (t->done) t->done(std::move(t->result));
}

} // namespace engine
