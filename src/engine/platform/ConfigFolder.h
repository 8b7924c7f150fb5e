#pragma once
// Where the player's display and control choices live: $XDG_CONFIG_HOME/boxer, else ~/.config/boxer.
// With the data folder overridden (--data-dir, the bot's own folder, tests) the choices stay in that
// folder too, so a run in a folder of its own never reads or writes the player's real ones.
#include <filesystem>
#include <string>

namespace engine {

// Created on demand; if that fails the path is still returned, so the caller's write reports the error.
std::filesystem::path ConfigFolder();

// `name` in the config folder. Older versions kept it in the data folder: found there (and not yet in
// the config folder) it is moved over once. A move that fails leaves it where it was and says why in
// *warning; the caller then reads it from there.
std::filesystem::path ConfigFile(const std::string& name, std::string* warning);

}  // namespace engine
