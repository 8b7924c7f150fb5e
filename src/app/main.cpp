// boxer: the game in a window, or headless for tests, the bot and benchmarks (see boxer --help).
#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/DemoScene.h"

int main(int argc, char** argv) {
    app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "boxer: %s\n", parsed.error.c_str());
        return 2;
    }
    // The one place that picks what is played.
    return app::Run(parsed.options, BuildDemoScene);
}
