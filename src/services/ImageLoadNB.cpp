/*
 * Fills a raw image and a sprite image from a downloaded picture or a sprite handed in, with a
 * loading animation shown while a download is awaited. Both Load calls end in StartDownload, which
 * keeps one routine at a time and shares the request with it. That routine waits for the result,
 * then writes the widgets and hides the animation.
 */
#include "services/ImageLoadNB.h"

#include "engine/Scene.h"
#include "engine/platform/Log.h"

void ImageLoadNB::Awake() {
    SetWidgetsEnabled(false);
    if (startLoad)
        Load();
    else
        SetAnimationShown(false);
}

void ImageLoadNB::Load() {
    SetAnimationShown(true);
    StartDownload(urlImage);
}

void ImageLoadNB::Load(const std::string& url) {
    if (url == "null") return;
    SetAnimationShown(true);
    StartDownload(url);
}

void ImageLoadNB::ClearImage() {
    if (rawImage) rawImage->texture.reset();
    if (spriteImage) spriteImage->picture.reset();
    SetWidgetsEnabled(false);
    SetAnimationShown(false);
}

void ImageLoadNB::PutSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (rawImage) rawImage->texture = sprite ? sprite->texture : nullptr;
    if (spriteImage) spriteImage->picture = sprite;
    SetWidgetsEnabled(true);
    SetAnimationShown(false);
}

void ImageLoadNB::StartDownload(std::string url) {
    // A newer address replaces one still loading, so an older, slower answer cannot land on top of it.
    if (downloadRoutine) StopRoutine(downloadRoutine);
    // `download` and the routine's parameter are two owners of one request, so CurrentDownload can
    // show it while the routine waits.
    download = std::make_shared<engine::PictureDownload>(std::move(url), limits);
    downloadRoutine = StartRoutine(Download(download));
}

engine::Routine ImageLoadNB::Download(std::shared_ptr<engine::PictureDownload> request) {
    const engine::PictureDownload* pending = request.get();
    // The lambda holds a bare pointer; `request`, owned by the routine, keeps the object alive for
    // the whole wait, even when `download` has been replaced.
    if (!pending->IsDone()) co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    const engine::PictureResult result = request->Result();
    if (download == request) download.reset();  // released at the end either way
    if (result.error != engine::PictureError::None) {
        if (debug) engine::Log::Error("Error: " + result.errorText);
        co_return;  // the loading animation keeps running
    }
    if (rawImage) rawImage->texture = result.texture;
    if (spriteImage) spriteImage->picture = engine::Sprite::Whole(result.texture);
    SetWidgetsEnabled(true);
    SetAnimationShown(false);
}

void ImageLoadNB::SetWidgetsEnabled(bool on) {
    if (rawImage) rawImage->SetEnabled(on);
    if (spriteImage) spriteImage->SetEnabled(on);
}

void ImageLoadNB::SetAnimationShown(bool on) {
    if (loadAnimObj) loadAnimObj->SetActive(on);
}
