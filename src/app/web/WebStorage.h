#pragma once
// The data folder in the browser: an in-memory file system mirrored to the page's IndexedDB. The game
// writes files as on the desktop (the same replace-and-backup rules); a copy goes to IndexedDB a
// moment later, at once when the tab is hidden or the bot's run ends, and into a small journal when
// the page is left.
#include <functional>

namespace app {

constexpr const char* kWebDataFolder = "/save";

// Mounts the folder and reads the stored copy into it; `ready` runs once that is done (or failed: the
// game then plays from an empty folder and says so). `busy` runs instead when another tab of the site
// is playing (it holds the folder until it is closed).
void MountStorage(std::function<void()> ready, std::function<void()> busy);
// Copies changed files to IndexedDB now (unless a copy is running; then right after it).
void SyncStorageNow();
// The page is being left (a reload, a closed tab): keeps the files changed since the last copy in the
// page's local storage, synchronously; the next start restores them.
void CopyStorageBeforeLeaving();

}  // namespace app
