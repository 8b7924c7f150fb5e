#include "app/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <utility>

// The page side (C functions, so outside any namespace).

// One page of the site plays at a time, as one copy of the desktop game uses a data folder: a second
// tab would copy its own older files over the first one's. The page holds the lock while it lives.
EM_JS(void, boxer_storage_mount, (const char* folder, int everyMs), {
    const path = UTF8ToString(folder);
    const mount = () => {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        const s = Module.boxerStorage = { path: path, running: false, again: false, syncedUpTo: 0, ready: false,
                                          journalKey: "boxer-journal:" + path, dropJournalAfterSync: false };
        // One copy at a time; a request during one runs right after it.
        s.sync = () => {
            if (s.running) { s.again = true; return; }
            s.running = true;
            const started = Date.now();
            FS.syncfs(false, (err) => {
                s.running = false;
                if (!err) {
                    s.syncedUpTo = started;
                    if (s.dropJournalAfterSync) {
                        s.dropJournalAfterSync = false;
                        try { localStorage.removeItem(s.journalKey); } catch (e) {}
                    }
                }
                if (err) console.warn("boxer: saving to the browser storage failed: " + err);
                if (s.again) { s.again = false; s.sync(); }
            });
        };
        FS.syncfs(true, (err) => {
            if (err) console.warn("boxer: the browser storage could not be read (" + err + "); starting without it");
            s.ready = true;
            setInterval(s.sync, everyMs);
            _boxer_storage_ready();
        });
    };
    if (!navigator.locks) return mount();
    // A reload's old page may still be on its way out: a few tries before the tab counts as busy.
    let tries = 0;
    const claim = () => navigator.locks.request("boxer-data:" + path, { ifAvailable: true }, (lock) => {
        if (!lock) return ++tries < 10 ? setTimeout(claim, 300) : _boxer_storage_busy();
        mount();
        return new Promise(() => {});
    });
    claim();
});

// The page is going away: its callbacks will not run any more, and a copy to IndexedDB started now
// is dropped with the page. So the files changed since the last copy go, synchronously, into a journal
// in the page's local storage; the next start lays them over what IndexedDB gave back (where they are
// newer) and drops the journal once that has been copied. Large files (the analytics) stay out of it.
EM_JS(void, boxer_storage_copy_before_leaving, (int largestFile), {
    const s = Module.boxerStorage;
    if (!s || !s.ready) return;
    const journal = {};
    const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
            if (name === "." || name === "..") continue;
            const p = dir + "/" + name;
            const stat = FS.stat(p);
            if (FS.isDir(stat.mode)) walk(p);
            else if (FS.isFile(stat.mode) && stat.mtime.getTime() >= s.syncedUpTo - 1000 && stat.size <= largestFile) {
                const bytes = FS.readFile(p);
                let text = "";
                for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                journal[p] = { time: stat.mtime.getTime(), data: btoa(text) };
            }
        }
    };
    try {
        walk(s.path);
        if (Object.keys(journal).length) localStorage.setItem(s.journalKey, JSON.stringify(journal));
    } catch (e) {
        console.warn("boxer: the last changes could not be kept for the next visit: " + e);
    }
});

// After IndexedDB's copy is in: the journal's newer files over it. Returns how many were laid over.
EM_JS(int, boxer_storage_apply_journal, (), {
    const s = Module.boxerStorage;
    let text = null;
    try { text = localStorage.getItem(s.journalKey); } catch (e) { return 0; }
    if (!text) return 0;
    let applied = 0;
    try {
        const journal = JSON.parse(text);
        for (const p of Object.keys(journal)) {
            const entry = journal[p];
            let stat = null;
            try { stat = FS.stat(p); } catch (e) {}
            if (stat && stat.mtime.getTime() >= entry.time) continue;
            const binary = atob(entry.data);
            const bytes = new Uint8Array(binary.length);
            for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
            FS.mkdirTree(p.slice(0, p.lastIndexOf("/")));
            FS.writeFile(p, bytes);
            FS.utime(p, entry.time, entry.time);
            ++applied;
        }
    } catch (e) {
        console.warn("boxer: the journal of the last visit could not be read: " + e);
    }
    s.dropJournalAfterSync = true;
    return applied;
});

EM_JS(void, boxer_storage_sync, (), {
    if (Module.boxerStorage) Module.boxerStorage.sync();
});

namespace app {

namespace {

constexpr int kSyncEveryMs = 250;  // a change reaches IndexedDB at most this long after it reaches a file
constexpr int kLargestJournalFile = 256 * 1024;  // bytes; local storage holds a few megabytes in all

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}

std::function<void()>& Busy() {
    static std::function<void()> busy;
    return busy;
}

}  // namespace

void MountStorage(std::function<void()> ready, std::function<void()> busy) {
    Ready() = std::move(ready);
    Busy() = std::move(busy);
    boxer_storage_mount(kWebDataFolder, kSyncEveryMs);
}

void SyncStorageNow() { boxer_storage_sync(); }

void CopyStorageBeforeLeaving() { boxer_storage_copy_before_leaving(kLargestJournalFile); }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void boxer_storage_ready() {
    if (const int laid = boxer_storage_apply_journal(); laid > 0)
        std::printf("boxer: %d file(s) changed just before the last visit ended were restored\n", laid);
    if (auto& ready = app::Ready()) {
        auto run = std::move(ready);
        ready = nullptr;
        run();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void boxer_storage_busy() {
    if (auto& busy = app::Busy()) busy();
}
