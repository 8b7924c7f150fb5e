#include "content/AutoplayHabit.h"

std::vector<std::unique_ptr<AutoplayHabit>> MakeAutoplayHabits() {
    std::vector<std::unique_ptr<AutoplayHabit>> habits;
    // One line per subsystem: habits.push_back(MakeAutoplay<Subsystem>());
    return habits;
}
