#pragma once
// The game in a page: a WebGL 2 canvas sized to the page at the device's pixel ratio, the 3D renderer,
// the HUD, the settings screen and sound as on the desktop, the browser's input events, and the frame
// loop on the browser's animation frames. Hidden tabs pause and save.
#include <functional>
#include <memory>
#include <string>

#include "app/web/UrlParams.h"

namespace engine {
class Scene;
}

namespace app {

class WebAppImpl;

class WebApp {
public:
    using SceneBuilder = std::function<void(engine::Scene&)>;
    using FrameDriver = std::function<void(engine::Scene&)>;
    // Runs once the stop condition (?seconds= with the bot) is reached.
    using Finished = std::function<void()>;

    WebApp(const WebOptions& options, std::string contentFile);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    bool Open(std::string* error);
    // Builds the scene and starts the loop; returns at once (the browser calls the frames).
    // `reload` builds the play scene again in place in a new language, carrying play over.
    void Start(const SceneBuilder& buildScene, const SceneBuilder& reload, const FrameDriver& driver,
               const Finished& finished);

    // For the page and its test: the language the game plays in ("" keeps it), and the live state as one
    // line of JSON (language, frames drawn, the progress record).
    void SwitchLanguage(const std::string& language);
    std::string StateJson() const;

private:
    std::unique_ptr<WebAppImpl> impl;
};

}  // namespace app
