#pragma once
// A picture widget pair filled from an address: the download runs on a worker thread (PictureDownload)
// while a routine waits for it a frame at a time, so a slow or dead address never holds a frame. Every
// widget or object below is optional and skipped when not set.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/net/PictureDownload.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture.h"

class ImageLoadNB : public engine::Component {
public:
    bool startLoad = false;                     // editor: load urlImage at creation
    engine::Ref<engine::RawImage> rawImage;     // editor
    engine::Ref<engine::Image> spriteImage;     // editor
    std::string urlImage;                       // editor
    engine::Ref<engine::GameObject> loadAnimObj;  // editor: the loading animation
    bool debug = false;                         // editor: write download errors to the debug log
    engine::PictureLimits limits;               // size, time and redirect caps of a download

    // Creation step: both widgets off; then Load() when startLoad, else the animation hidden.
    void Awake() override;

    // Shows the loading animation and downloads urlImage.
    void Load();
    // The text "null" does nothing (no animation either); anything else is shown loading and downloaded.
    void Load(const std::string& url);
    // Both widgets without a picture and off; the animation hidden.
    void ClearImage();
    // Both widgets get the sprite (the raw image its texture) and are on; the animation hidden.
    void PutSprite(std::shared_ptr<const engine::Sprite> sprite);
    // The download in flight, or null (tests wait on it).
    const engine::PictureDownload* CurrentDownload() const { return download.get(); }

private:
    void StartDownload(std::string url);
    engine::Routine Download(std::shared_ptr<engine::PictureDownload> request);
    void SetWidgetsEnabled(bool on);
    void SetAnimationShown(bool on);

    engine::RoutineId downloadRoutine = 0;
    std::shared_ptr<engine::PictureDownload> download;  // shared with its routine; the last owner cancels it
};
