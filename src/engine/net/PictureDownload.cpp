/*
 * Fetches a picture over HTTP with libcurl on a worker thread, or reads one from disk, and puts
 * either through the same decoder to get an RGBA texture. The constructor refuses other schemes or
 * starts Run, which collects the body in a Transfer on its own stack, turns the outcome into a
 * texture or one error, and publishes it. The result is written before done is stored with release
 * order, so a reader that sees IsDone() return true can read it without a lock. The cancel flag
 * goes the other way, from the destructor to curl's progress callback.
 */
#include "engine/net/PictureDownload.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

void InitCurlOnce() {
    // Workers can start together; call_once holds the later ones until the global set-up has
    // finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasWebScheme(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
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
    // Tested before appending, so the body never outgrows the cap: with a cap of 100 and 90 bytes
    // held, a chunk of 10 is kept and one of 11 ends the transfer.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<const Transfer*>(user);
    // Non-zero makes curl abort. Relaxed order is enough, as the flag guards no other data.
    return t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

PictureResult Failure(PictureError kind, std::string text) {
    PictureResult r;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

}  // namespace

std::shared_ptr<const Texture> DecodePicture(std::span<const uint8_t> bytes, int maxSide, std::string* error) {
    // stb_image takes the length as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        *error = "Not a picture: no data";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Check the size before decoding, so a tiny file claiming a huge picture cannot take the memory.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        *error = std::string("Not a picture: ") + (reason ? reason : "unknown format");
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        *error = "Picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, at most " +
                 std::to_string(maxSide);
        return nullptr;
    }
    // The final 4 forces RGBA whatever the file holds, which the copy of w * h * 4 bytes below
    // relies on; `channels` still receives the file's own count.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        *error = std::string("Not a picture: ") + (reason ? reason : "cannot decode");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<const Texture> LoadPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                               std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        *error = "Cannot read " + file.string() + ": " + ec.message();
        return nullptr;
    }
    // Checked before the buffer is allocated. An empty file passes here and is turned down by
    // DecodePicture.
    if (size > limits.maxBytes) {
        *error = "Picture larger than " + std::to_string(limits.maxBytes) + " bytes: " + file.string();
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        *error = "Cannot read " + file.string();
        return nullptr;
    }
    return DecodePicture(bytes, limits.maxSide, error);
}

PictureDownload::PictureDownload(std::string address, PictureLimits pictureLimits)
    : url(std::move(address)), limits(pictureLimits) {
    if (!HasWebScheme(url)) {
        result = Failure(PictureError::Connection, "Only http and https addresses can be loaded");
        // No worker exists on this path, so done is set here; otherwise Wait() would block
        // forever.
        done.store(true, std::memory_order_release);
        return;
    }
    worker = std::thread([this] { Run(); });
}

PictureDownload::~PictureDownload() {
    // Set before the join, which would otherwise last until the transfer ended by itself or hit
    // its time cap.
    cancel.store(true, std::memory_order_relaxed);
    if (worker.joinable()) worker.join();
}

void PictureDownload::Run() {
    InitCurlOnce();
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
        // Stops a body whose announced size is over the cap; OnBody catches one that grows past it
        // unannounced.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM for name lookups
        // Statuses of 400 and above become an error code, so an error page is never decoded as a
        // picture.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Progress callbacks are off by default; without this OnProgress would not run and cancel
        // would go unseen.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        // Read before the cleanup, which frees the handle.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        const std::string tooLarge = "Picture larger than " + std::to_string(limits.maxBytes) + " bytes";
        // Tested first because a stop by OnBody reaches here as a write error, which the general
        // branch below would report as a connection failure.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            outcome = Failure(PictureError::DataProcessing, tooLarge);
        } else if (code == CURLE_HTTP_RETURNED_ERROR) {
            outcome = Failure(PictureError::Connection, "HTTP " + std::to_string(status));
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            outcome = Failure(PictureError::Connection, "Request timeout");
        } else if (code != CURLE_OK) {
            outcome = Failure(PictureError::Connection, curlError[0] ? curlError : curl_easy_strerror(code));
        } else {
            std::string decodeError;
            outcome.texture = DecodePicture(transfer.body, limits.maxSide, &decodeError);
            if (!outcome.texture) outcome = Failure(PictureError::DataProcessing, decodeError);
        }
    }
    result = std::move(outcome);
    {
        // Storing done under the mutex keeps a waiter from missing the signal between its check of
        // IsDone() and falling asleep.
        std::lock_guard lock(doneMutex);
        done.store(true, std::memory_order_release);
    }
    doneSignal.notify_all();
}

void PictureDownload::Wait() const {
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [this] { return IsDone(); });
}

}  // namespace engine
