#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Version.h"
#include "engine/Scene.h"

// Temporary body until the front-end lands: steps an empty scene.
int main(int argc, char** argv) {
    long frames = 60;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            std::puts("usage: boxer [--headless] [--frames N] [--help] [--version]");
            return 0;
        }
        if (arg == "--version") {
            std::puts(app::VersionText());
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || frames < 0) {
                std::fprintf(stderr, "boxer: --frames needs a whole number >= 0\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "boxer: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    (void)headless;
    engine::Scene scene;
    for (long f = 0; f < frames; ++f) scene.Tick(1.0f / 60.0f);
    return 0;
}
