// The browser's transfer for PictureDownload: its fetch, with the same caps as the desktop's. The
// browser follows redirects itself (their number cannot be capped, only the whole transfer's time),
// and there is no worker: the handlers run on the frame thread between frames, which decodes there.
#include "engine/net/PictureDownload.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

// Closing a request here only frees it: the browser's request runs on and would write into the freed
// memory. So a request given up on is stopped first (its events fire at once, into memory still held).
EM_JS(void, boxer_fetch_abort, (unsigned id), {
    const xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});

namespace engine {

namespace {

void StopAndClose(emscripten_fetch_t* fetch) {
    boxer_fetch_abort(fetch->id);
    emscripten_fetch_close(fetch);
}

void StopAndCloseLater(void* fetch) { StopAndClose(static_cast<emscripten_fetch_t*>(fetch)); }

PictureResult Failure(PictureError kind, std::string text) {
    PictureResult r;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

}  // namespace

struct PictureFetchHandlers {
    static PictureDownload* Owner(emscripten_fetch_t* fetch) { return static_cast<PictureDownload*>(fetch->userData); }

    // From the success and error handlers the request has ended and is closed at once; from the progress
    // handler it is still running and the library goes on using it after that handler: it is stopped
    // and closed on the next turn of the page.
    static void Finish(PictureDownload& d, PictureResult outcome, emscripten_fetch_t* fetch, bool running = false) {
        d.result = std::move(outcome);
        d.browserFetch = nullptr;
        fetch->userData = nullptr;
        d.done.store(true, std::memory_order_release);
        if (running) emscripten_async_call(&StopAndCloseLater, fetch, 0);
        else emscripten_fetch_close(fetch);
    }

    static void OnSuccess(emscripten_fetch_t* fetch) {
        PictureDownload* d = Owner(fetch);
        if (!d) return;
        if (fetch->numBytes > d->limits.maxBytes)
            return Finish(*d, Failure(PictureError::DataProcessing, TooLarge(*d)), fetch);
        std::string decodeError;
        PictureResult outcome;
        outcome.texture = DecodePicture(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(fetch->data), static_cast<size_t>(fetch->numBytes)),
            d->limits.maxSide, &decodeError);
        if (!outcome.texture) outcome = Failure(PictureError::DataProcessing, decodeError);
        Finish(*d, std::move(outcome), fetch);
    }

    static void OnError(emscripten_fetch_t* fetch) {
        PictureDownload* d = Owner(fetch);
        if (!d) return;
        // Status 0: no answer (refused, blocked, the time cap); otherwise the server's error status.
        std::string text = fetch->status == 0 ? "Request failed or timed out" : "HTTP " + std::to_string(fetch->status);
        Finish(*d, Failure(PictureError::Connection, std::move(text)), fetch);
    }

    // The size cap while the body comes in: a declared or a received size over it ends the transfer.
    static void OnProgress(emscripten_fetch_t* fetch) {
        PictureDownload* d = Owner(fetch);
        if (!d) return;
        const uint64_t received = fetch->dataOffset + fetch->numBytes;
        if (fetch->totalBytes > d->limits.maxBytes || received > d->limits.maxBytes)
            Finish(*d, Failure(PictureError::DataProcessing, TooLarge(*d)), fetch, true);
    }

    static std::string TooLarge(const PictureDownload& d) {
        return "Picture larger than " + std::to_string(d.limits.maxBytes) + " bytes";
    }
};

PictureDownload::PictureDownload(std::string address, PictureLimits pictureLimits)
    : url(std::move(address)), limits(pictureLimits) {
    if (!HasWebScheme(url)) {
        result = Failure(PictureError::Connection, "Only http and https addresses can be loaded");
        done.store(true, std::memory_order_release);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.timeoutSeconds * 1000.0);
    attr.userData = this;
    attr.onsuccess = &PictureFetchHandlers::OnSuccess;
    attr.onerror = &PictureFetchHandlers::OnError;
    attr.onprogress = &PictureFetchHandlers::OnProgress;
    browserFetch = emscripten_fetch(&attr, url.c_str());
}

PictureDownload::~PictureDownload() {
    if (auto* fetch = static_cast<emscripten_fetch_t*>(browserFetch)) {
        fetch->userData = nullptr;  // stopping it calls its handlers: not for us any more
        StopAndClose(fetch);
    }
}

}  // namespace engine
