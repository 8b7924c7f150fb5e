// The desktop's transfer: curl on a worker thread, cancelled through its progress callback.
#include "engine/net/PictureDownload.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

namespace engine {

namespace {

// Several downloads may start on different workers at once; call_once lets one initialise curl
// while the others wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before the bytes are stored, so the body never exceeds the cap. With a cap of 100
    // and 90 stored, 10 more fit and 11 stop the transfer.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<const Transfer*>(user);
    // Any non-zero value makes curl abort the transfer, which is how the destructor ends a running
    // download early.
    return t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

PictureResult Failure(PictureError kind, std::string text) {
    PictureResult r;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

}  // namespace

// The worker starts in the body, after all members are initialised, because Run uses them through
// `this`. A refused address is done at once and has no thread.
PictureDownload::PictureDownload(std::string address, PictureLimits pictureLimits)
    : url(std::move(address)), limits(pictureLimits) {
    if (!HasWebScheme(url)) {
        result = Failure(PictureError::Connection, "Only http and https addresses can be loaded");
        done.store(true, std::memory_order_release);
        return;
    }
    worker = std::thread([this] { Run(); });
}

PictureDownload::~PictureDownload() {
    // Must be set before the join, or the destructor would sit out the rest of the transfer. The
    // join is required because the worker still uses this object's members.
    cancel.store(true, std::memory_order_relaxed);
    if (worker.joinable()) worker.join();
}

void PictureDownload::Run() {
    InitCurlOnce();
    // Lives on the worker's stack; curl keeps pointers to it, which hold because curl_easy_perform
    // blocks until the transfer ends.
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.cancel = &cancel;
    char curlError[CURL_ERROR_SIZE] = {0};

    PictureResult outcome;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome = Failure(PictureError::Connection, "Cannot start a download");
    } else {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutSeconds * 1000.0));
        // Refuses a body whose announced length is over the cap. OnBody covers the ones that
        // announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM for name lookups
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Curl leaves progress calls off by default, and without them OnProgress would never see
        // the cancel flag.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        // The status must be read before cleanup destroys the handle.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        const std::string tooLarge = "Picture larger than " + std::to_string(limits.maxBytes) + " bytes";
        // Tested first, because a stop by OnBody comes back as a plain write error and would
        // otherwise be reported as a connection failure.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            outcome = Failure(PictureError::DataProcessing, tooLarge);
        } else if (code == CURLE_HTTP_RETURNED_ERROR) {
            outcome = Failure(PictureError::Connection, "HTTP " + std::to_string(status));
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            outcome = Failure(PictureError::Connection, "Request timeout");
        } else if (code != CURLE_OK) {
            // The buffer starts zeroed, so an empty first character means curl wrote no detail and
            // the general text for the code is used.
            outcome = Failure(PictureError::Connection, curlError[0] ? curlError : curl_easy_strerror(code));
        } else {
            std::string decodeError;
            outcome.texture = DecodePicture(transfer.body, limits.maxSide, &decodeError);
            if (!outcome.texture) outcome = Failure(PictureError::DataProcessing, decodeError);
        }
    }
    // Written before the release store of `done`, so a thread that sees IsDone() return true also
    // sees the finished result.
    result = std::move(outcome);
    {
        // Holding the mutex for the store keeps Wait from missing the signal between testing
        // `done` and going to sleep.
        std::lock_guard lock(doneMutex);
        done.store(true, std::memory_order_release);
    }
    doneSignal.notify_all();
}

void PictureDownload::Wait() const {
    std::unique_lock lock(doneMutex);
    // The predicate makes this return at once if the transfer has already ended, and sleep again
    // after a spurious wake-up.
    doneSignal.wait(lock, [this] { return IsDone(); });
}

}  // namespace engine
