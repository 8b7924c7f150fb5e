#include "app/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <utility>

// The page side (C functions, so outside any namespace).

EM_JS(void, boxer_storage_mount, (const char* folder, int everyMs), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    const s = Module.boxerStorage = { running: false, again: false };
    // One copy at a time; a request during one runs right after it.
    s.sync = () => {
        if (s.running) { s.again = true; return; }
        s.running = true;
        FS.syncfs(false, (err) => {
            s.running = false;
            if (err) console.warn("boxer: saving to the browser storage failed: " + err);
            if (s.again) { s.again = false; s.sync(); }
        });
    };
    FS.syncfs(true, (err) => {
        if (err) console.warn("boxer: the browser storage could not be read (" + err + "); starting without it");
        setInterval(s.sync, everyMs);
        _boxer_storage_ready();
    });
});

EM_JS(void, boxer_storage_sync, (), {
    if (Module.boxerStorage) Module.boxerStorage.sync();
});

namespace app {

namespace {

constexpr int kSyncEveryMs = 250;  // a change reaches IndexedDB at most this long after it reaches a file

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

void MountStorage(std::function<void()> ready) {
    Ready() = std::move(ready);
    boxer_storage_mount(kWebDataFolder, kSyncEveryMs);
}

void SyncStorageNow() { boxer_storage_sync(); }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void boxer_storage_ready() {
    if (auto& ready = app::Ready()) {
        auto run = std::move(ready);
        ready = nullptr;
        run();
    }
}
