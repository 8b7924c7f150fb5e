// The machine itself, with recording states: the order of Exit, Enter and Update across frames, empty
// slots and replacement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AiAgent.h"
#include "ai/AiStateMachine.h"
#include "engine/Scene.h"

namespace {

// The test sets frame by hand and the machine never sees it. A line such as "update 0 @1" reads as
// the call, the numeric state id and the frame, so one string comparison checks order, target and
// timing together.
struct Journal {
    int frame = 0;
    std::vector<std::string> lines;
};

// Writes each call it receives into a journal it only refers to. With no machine given, it never
// asks for a change.
class RecordingState : public AiState {
public:
    RecordingState(AiStateId id, Journal& journal, AiStateMachine* changeFrom = nullptr,
                   AiStateId changeTo = AiStateId::Idle)
        : id(id), journal(journal), machine(changeFrom), to(changeTo) {}
    AiStateId GetId() const override { return id; }
    void Enter(AiAgent&) override { Note("enter"); }
    void Update(AiAgent&) override {
        Note("update");
        // The request comes from inside the machine's own Update, after the "update" line is
        // written, so the exit and enter lines must follow it.
        if (machine) machine->ChangeState(to);
    }
    void Exit(AiAgent&) override { Note("exit"); }

private:
    void Note(const char* what) {
        journal.lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(id)) + " @" +
                                std::to_string(journal.frame));
    }
    AiStateId id;
    Journal& journal;
    AiStateMachine* machine;
    AiStateId to;
};

class AiStateMachineTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // Members are built in declaration order: the agent needs the scene, and the machine needs the
    // agent.
    AiAgent& agent = scene.CreateObject("Rival").AddComponent<AiAgent>();
    AiStateMachine machine{agent};
    Journal journal;
};

TEST_F(AiStateMachineTest, AChangeInsideUpdateExitsAndEntersInThatFrameAndTheNewUpdateRunsTheNext) {
    machine.RegisterState(std::make_unique<RecordingState>(AiStateId::Idle, journal, &machine, AiStateId::Training));
    machine.RegisterState(std::make_unique<RecordingState>(AiStateId::Training, journal));
    journal.frame = 1;
    machine.Update();
    journal.frame = 2;
    machine.Update();
    // No "enter 0" is expected: registering a state in the current slot does not enter it.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"update 0 @1", "exit 0 @1", "enter 4 @1", "update 4 @2"}));
    EXPECT_EQ(machine.currentState, AiStateId::Training);
}

TEST_F(AiStateMachineTest, EmptySlotsAreSkippedAndARegisteredStateReplacesTheSlotsOccupant) {
    EXPECT_EQ(machine.currentState, AiStateId::Idle);
    machine.ChangeState(AiStateId::MoveExit);  // neither slot filled: nothing runs
    machine.Update();
    EXPECT_EQ(machine.currentState, AiStateId::MoveExit);
    EXPECT_EQ(machine.GetState(AiStateId::MoveExit), nullptr);

    Journal replaced;
    // The first occupant writes to its own journal, so a call that still reached it would show
    // there.
    machine.RegisterState(std::make_unique<RecordingState>(AiStateId::MoveExit, replaced));
    // This fills the slot that is already current, so the state gets its update without an enter.
    machine.RegisterState(std::make_unique<RecordingState>(AiStateId::MoveExit, journal));
    machine.Update();
    // The Idle slot is empty, so the change records only the exit.
    machine.ChangeState(AiStateId::Idle);
    EXPECT_TRUE(replaced.lines.empty());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"update 3 @0", "exit 3 @0"}));
}

}  // namespace
