/*
 * Reads the "leaderboard" section: at most 20 entries, kept in file order. An entry's picture may
 * be empty, a web address or a relative path inside the content folder. A broken rule throws
 * through Fail, so the first one ends the read.
 */
#include <filesystem>

#include "content/ContentSections.h"

namespace content {

namespace {

// Only these two prefixes count, in lower case; other text is checked as a file path.
bool IsAddress(const std::string& picture) {
    return picture.rfind("http://", 0) == 0 || picture.rfind("https://", 0) == 0;
}

// A picture beside the content must stay beside it: relative, and never climbing out of its folder.
void CheckPictureFile(const std::string& picture, const std::string& path) {
    const std::filesystem::path file(picture);
    if (file.is_absolute() || picture.find(':') != std::string::npos)
        Fail(path, Quoted(picture) + " is not a relative file or an http(s) address");
    // Compares whole path parts, so "img/../x.png" is refused while "a..b.png" passes.
    for (const auto& part : file)
        if (part == "..") Fail(path, Quoted(picture) + " leaves the content folder (\"..\")");
}

}  // namespace

void ReadLeaderboard(ObjectReader& root, LeaderboardDef& out) {
    ObjectReader section = root.Object("leaderboard");
    const std::string path = section.PathOf("entries");
    const Json& list = section.List("entries");
    if (list.size() > 20) Fail(path, std::to_string(list.size()) + " entries, needs at most 20");
    out.entries.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        ObjectReader r(list[i], Child(path, i));
        LeaderboardEntryDef entry;
        entry.name = r.Text("name");
        if (entry.name.empty()) Fail(r.PathOf("name"), "is empty, needs the boxer's name");
        entry.level = r.Int("level", 1, 100000);
        entry.cups = r.Large("cups", Sign::NonNegative);
        entry.picture = r.Text("picture");
        if (!entry.picture.empty() && !IsAddress(entry.picture)) CheckPictureFile(entry.picture, r.PathOf("picture"));
        r.Finish();
        out.entries.push_back(std::move(entry));
    }
    section.Finish();
}

}  // namespace content
