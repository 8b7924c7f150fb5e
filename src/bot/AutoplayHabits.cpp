/*
 * Builds the bot's habit list from one factory per habit, declared here by hand so the concrete
 * classes stay out of this file; a mismatched name or parameter list shows up only at link time.
 */
#include "bot/AutoplayHabit.h"

std::unique_ptr<AutoplayHabit> MakeAutoplayRivals();

std::unique_ptr<AutoplayHabit> MakeAutoplayLeaders();  // AutoplayRivals.cpp

std::unique_ptr<AutoplayHabit> MakeAutoplayTutorial();

std::unique_ptr<AutoplayHabit> MakeAutoplayRewards();  // AutoplayRewards.cpp

std::unique_ptr<AutoplayHabit> MakeAutoplayPets();

std::unique_ptr<AutoplayHabit> MakeAutoplayShops();  // AutoplayShops.cpp

std::unique_ptr<AutoplayHabit> MakeAutoplaySaves();

std::vector<std::unique_ptr<AutoplayHabit>> MakeAutoplayHabits() {
    std::vector<std::unique_ptr<AutoplayHabit>> habits;
    // One line per subsystem: habits.push_back(MakeAutoplay<Subsystem>());
    habits.push_back(MakeAutoplayRivals());
    // Asked before rewards and pets, which also check that no window is open, so when several are
    // due in one frame this one checks first.
    habits.push_back(MakeAutoplayLeaders());
    habits.push_back(MakeAutoplayTutorial());
    habits.push_back(MakeAutoplayRewards());
    habits.push_back(MakeAutoplayPets());
    habits.push_back(MakeAutoplayShops());
    habits.push_back(MakeAutoplaySaves());
    return habits;
}
