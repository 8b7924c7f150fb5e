#include "app/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <utility>

// The page side (C functions, so outside any namespace).

EM_JS(void, boxer_storage_mount, (const char* folder, int everyMs), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    const s = Module.boxerStorage = { path: path, running: false, again: false, syncedUpTo: 0 };
    // One copy at a time; a request during one runs right after it.
    s.sync = () => {
        if (s.running) { s.again = true; return; }
        s.running = true;
        const started = Date.now();
        FS.syncfs(false, (err) => {
            s.running = false;
            if (!err) s.syncedUpTo = started;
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

// The page is going away: its callbacks will not run any more, so the usual copy (which first reads
// what IndexedDB holds) would never get to writing. The files changed since the last copy go into one
// write transaction here and now, which the browser completes after the page has gone.
EM_JS(void, boxer_storage_copy_before_leaving, (), {
    const s = Module.boxerStorage;
    const db = s && IDBFS.dbs[s.path];
    if (!db) return;
    const store = db.transaction([IDBFS.DB_STORE_NAME], "readwrite").objectStore(IDBFS.DB_STORE_NAME);
    const put = (p) => IDBFS.loadLocalEntry(p, (err, entry) => { if (!err) store.put(entry, p); });
    const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
            if (name === "." || name === "..") continue;
            const p = dir + "/" + name;
            const stat = FS.stat(p);
            if (FS.isDir(stat.mode)) { put(p); walk(p); }
            else if (FS.isFile(stat.mode) && stat.mtime.getTime() >= s.syncedUpTo - 1000) put(p);
        }
    };
    try { walk(s.path); } catch (e) { console.warn("boxer: the last copy to the browser storage failed: " + e); }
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

void CopyStorageBeforeLeaving() { boxer_storage_copy_before_leaving(); }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void boxer_storage_ready() {
    if (auto& ready = app::Ready()) {
        auto run = std::move(ready);
        ready = nullptr;
        run();
    }
}
