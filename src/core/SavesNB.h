#pragma once
// The player's whole progress: one record, one file. Each manager owns one member (see the table in
// NimboGame.h's comment) and writes it back, then calls NimboGame::SaveProgress.
//
// File form: one pretty-printed JSON object, the members below in declaration order, one per line,
// four-space indent, `"key": value`, no trailing newline. The five nested members are JSON texts of
// their owners stored as ordinary (escaped) strings. Reading accepts any JSON object: unknown keys are
// ignored, missing keys keep the new-record value, and a member of the wrong type keeps its new-record
// value with one problem line, so one bad member never costs the rest of the progress.
#include <string>
#include <string_view>
#include <vector>

struct SavesNBLoad;

struct SavesNB {
    int idSave = 0;                        // never changed by the game
    bool isFirstSession = true;            // false once ResetSaveProgress made the record; not read
    std::string language = "ru";           // never changed or read (the live language is EnvironmentData)
    bool promptDone = false;               // never changed by the game
    int firstGames = 0;                    // never changed by the game
    // Nested JSON texts of their owners. Empty means absent: nothing stored yet.
    std::string saveDataStatisticsPlayer;  // player statistics
    std::string savePetJson;               // owned pets
    std::string saveTrailJson;             // trails
    std::string saveSkinJson;              // skins
    std::string saveWeaponJson;            // gloves
    int openLevel = 0;                     // highest level whose gate has been opened
    int currentLevel = 1;                  // level the player is on, from 1
    int soundOn = 1;                       // 1 = sound on, 0 = off
    bool tutorial = false;                 // the guided tutorial is complete

    bool operator==(const SavesNB&) const = default;

    // The file form above. Texts that are not valid UTF-8 have the bad bytes replaced (U+FFFD) so the
    // file always reads back.
    std::string ToFileText() const;

    // Pure: the text of a progress file to a record. Never throws for any input.
    static SavesNBLoad FromFileText(std::string_view text);

    // One line per nested text that is not JSON (or, for the statistics, lacks one of its four numbers).
    // The texts stay as they are (their owners fall back on their own), but a copy holding one is
    // damaged, so a clean backup wins over it.
    std::vector<std::string> NestedTextProblems() const;
};

struct SavesNBLoad {
    // The text was a JSON object, so `record` holds what it said (members that were unusable keep the
    // new-record value). False: the text as a whole is unusable and `record` is a new record.
    bool parsed = false;
    SavesNB record;
    // Log lines: one per member that fell back to its default or holds a nested text that does not
    // read, or the one reason the text was refused.
    std::vector<std::string> problems;
    int membersMissing = 0;  // members absent from the text (they keep the new-record value, silently)

    // Parsed with nothing lost: every member present, of its type, nested texts readable. A copy that
    // is not clean loses to one that is.
    bool Clean() const { return parsed && problems.empty() && membersMissing == 0; }
};
