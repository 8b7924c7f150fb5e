/*
 * Collects the bot's habits through a factory declared by hand here, keeping the concrete class
 * out of sight.
 */
#include "content/AutoplayHabit.h"

std::unique_ptr<AutoplayHabit> MakeAutoplaySaves();

std::vector<std::unique_ptr<AutoplayHabit>> MakeAutoplayHabits() {
    std::vector<std::unique_ptr<AutoplayHabit>> habits;
    // One line per subsystem: habits.push_back(MakeAutoplay<Subsystem>());
    habits.push_back(MakeAutoplaySaves());
    return habits;
}
