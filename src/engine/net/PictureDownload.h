#pragma once
// A picture fetched from an http or https address on a worker thread and decoded there, so the frame
// never waits on the network (in the browser: through its fetch, decoded on the frame that gets it). The main thread polls IsDone() (a routine's WaitUntil) and then takes the
// texture or the error text. Every way a transfer can go wrong ends it as a failure with one error text:
// no connection, an HTTP error status, a body over the size cap, the time cap, too many redirects, or a
// body that does not decode as a picture.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "engine/ui/Texture.h"

namespace engine {

struct PictureLimits {
    size_t maxBytes = 4u << 20;    // body size cap, bytes
    double timeoutSeconds = 10.0;  // the whole transfer, connection included
    int maxRedirects = 3;
    int maxSide = 4096;            // decoded width and height cap, pixels
};

enum class PictureError {
    None,
    Connection,      // no answer, refused, timed out, an HTTP error status, too many redirects, bad address
    DataProcessing,  // the body is too large or is not a picture
};

struct PictureResult {
    PictureError error = PictureError::None;
    std::string errorText;                     // empty on success
    std::shared_ptr<const Texture> texture;    // set on success
};

// http:// or https://, in any case, with something after it: the only addresses ever requested.
bool HasWebScheme(const std::string& url);
// Decodes PNG, JPEG, BMP, GIF or TGA bytes into RGBA. Empty with `error` set when the bytes are not a
// picture or exceed maxSide.
std::shared_ptr<const Texture> DecodePicture(std::span<const uint8_t> bytes, int maxSide, std::string* error);
// Reads and decodes a picture file (at most maxBytes).
std::shared_ptr<const Texture> LoadPictureFile(const std::filesystem::path& file, const PictureLimits& limits,
                                               std::string* error);

class PictureDownload {
public:
    // Starts the transfer at once. Addresses other than http:// and https:// fail without a request.
    explicit PictureDownload(std::string url, PictureLimits limits = {});
    // Cancels a running transfer and waits for the worker (it notices within a fraction of a second).
    ~PictureDownload();
    PictureDownload(const PictureDownload&) = delete;
    PictureDownload& operator=(const PictureDownload&) = delete;

    const std::string& Url() const { return url; }
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Blocks until the transfer has ended (tests; the frame polls IsDone instead). Not in the browser
    // (not defined there): its transfer ends between frames.
    void Wait() const;
    // Only meaningful once IsDone().
    const PictureResult& Result() const { return result; }

private:
    friend struct PictureFetchHandlers;  // the browser's transfer
    void Run();

    std::string url;
    PictureLimits limits;
    PictureResult result;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    mutable std::mutex doneMutex;
    mutable std::condition_variable doneSignal;
    std::thread worker;
    void* browserFetch = nullptr;  // the browser's request while it runs (no worker there)
};

}  // namespace engine
