// The state record: when changes happen, in which order the states hear of
// them, the return stack, refused leaves and the bound on changes per update.

#include "Game/Base/cStateMachine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// An owner with three states that write every call into a trace; a hook per
// "state:phase" can answer or act on the record.
class Owner {
public:
    using Machine = cStateMachine<Owner>;

    // The machine keeps the owner's address and calls the state methods through it; getOwner
    // returns it.
    Owner() : machine(this) {}

    // Every state method has the signature the machine calls: a phase and an argument, returning
    // the hook's answer or 0. The tests use a leave answer of 1 to refuse the leave.
    int32_t stateS(int32_t phase, int32_t argument) { return record("S", phase, argument); }
    int32_t stateT(int32_t phase, int32_t argument) { return record("T", phase, argument); }
    int32_t stateU(int32_t phase, int32_t argument) { return record("U", phase, argument); }

    // One hook per key; a later call with the same key replaces the earlier hook.
    void on(const std::string& key, std::function<int32_t()> hook) { hooks[key] = std::move(hook); }
    // The trace is emptied on each take, so every expectation sees only the calls made since the
    // previous take.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(trace);
        return out;
    }

    Machine machine;
    std::vector<std::string> trace;
    std::map<std::string, std::function<int32_t()>> hooks;

private:
    // The phase indexes the name table, so the traces rely on the phases being numbered enter,
    // leave, tick from zero. Only enter carries the request's argument; leave and tick are checked
    // to receive 0.
    int32_t record(const char* name, int32_t phase, int32_t argument) {
        static const char* const kPhases[] = {"enter", "leave", "tick"};
        std::string entry = std::string(kPhases[phase]) + " " + name;
        if (phase == cStatePhase::ENTER)
            entry += " " + std::to_string(argument);
        else
            EXPECT_EQ(argument, 0) << entry;
        trace.push_back(entry);
        const auto hook = hooks.find(std::string(name) + ":" + kPhases[phase]);
        return hook != hooks.end() ? hook->second() : 0;
    }
};

using Trace = std::vector<std::string>;

// setState only records the request. The next update enters the new state and ticks it in the same
// call, with nothing left because nothing was current.
TEST(StateMachine, AFreshRecordCallsNothingAndTheFirstChangeHasNothingToLeave) {
    Owner owner;
    EXPECT_EQ(owner.machine.getOwner(), &owner);
    owner.machine.update();
    EXPECT_TRUE(owner.take().empty());
    EXPECT_EQ(owner.machine.getCurrentState(), nullptr);

    owner.machine.setState(&Owner::stateS, 5);
    EXPECT_TRUE(owner.take().empty()) << "setState calls no state";
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"enter S 5", "tick S"}));
    EXPECT_EQ(owner.machine.getCurrentArgument(), 5);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"tick S"}));
}

// A request is checked only against the current state, so asking for S again keeps argument 5. A
// request for the current state while T is pending does not cancel T. A later request replaces the
// pending one, so U is never entered.
TEST(StateMachine, RequestsAreComparedWithTheCurrentStateAndTheLaterOneWins) {
    Owner owner;
    owner.machine.setState(&Owner::stateS, 5);
    owner.machine.update();
    owner.take();

    // The current state again: nothing, also with another argument.
    owner.machine.setState(&Owner::stateS, 9);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"tick S"}));
    EXPECT_EQ(owner.machine.getCurrentArgument(), 5);

    // T pending, then S (current) asked for: T stays pending.
    owner.machine.setState(&Owner::stateT, 1);
    owner.machine.setState(&Owner::stateS);
    EXPECT_EQ(owner.machine.getPendingState(), &Owner::stateT);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"leave S", "enter T 1", "tick T"}));

    // Two requests before one update: only the later is ever called.
    owner.machine.setState(&Owner::stateU, 2);
    owner.machine.setState(&Owner::stateS, 3);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"leave T", "enter S 3", "tick S"}));
}

// In both cases a change asked for from inside a call is carried out before update returns, and
// the new state is ticked in that same update. Each case uses a fresh owner.
TEST(StateMachine, ChangesAskedForByStatesHappenWithinTheSameUpdate) {
    struct Case {
        const char* requester;
        Trace expected;
    } cases[] = {
        {"S:tick", {"tick S", "leave S", "enter T 0", "tick T"}},
        {"S:enter", {"enter S 0", "tick S", "leave S", "enter T 0", "tick T"}},
    };
    for (const Case& c : cases) {
        Owner owner;
        // For the enter case the hook must exist before the first update, because S's enter
        // happens there. For the tick case, S is entered and the trace cleared before the hook is
        // set.
        if (std::string(c.requester) == "S:enter") {
            owner.on("S:enter", [&owner] {
                owner.machine.setState(&Owner::stateT);
                return 0;
            });
            owner.machine.setState(&Owner::stateS);
        } else {
            owner.machine.setState(&Owner::stateS);
            owner.machine.update();
            owner.take();
            owner.on("S:tick", [&owner] {
                owner.machine.setState(&Owner::stateT);
                return 0;
            });
        }
        owner.machine.update();
        EXPECT_EQ(owner.take(), c.expected) << c.requester;
        EXPECT_EQ(owner.machine.getCurrentState(), &Owner::stateT) << c.requester;
        EXPECT_EQ(owner.machine.getPendingState(), nullptr) << c.requester;
    }
}

// The refused leave keeps S current and still ticks it. The tick renews the same request, yet the
// leave is tried only once per update (leaves stays 1). The pending T with argument 4 is accepted
// on the next update.
TEST(StateMachine, ARefusedLeaveKeepsTheStateAndTheRequestUntilAnUpdateAccepts) {
    Owner owner;
    owner.machine.setState(&Owner::stateS);
    owner.machine.update();
    owner.take();
    bool refuse = true;
    int leaves = 0;
    owner.on("S:leave", [&] {
        ++leaves;
        return refuse ? 1 : 0;
    });
    // A tick that keeps asking must not make the update spin on the refusal.
    owner.on("S:tick", [&owner] {
        owner.machine.setState(&Owner::stateT, 4);
        return 0;
    });
    owner.machine.setState(&Owner::stateT, 4);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"leave S", "tick S"}));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(owner.machine.getCurrentState(), &Owner::stateS);
    EXPECT_EQ(owner.machine.getPendingState(), &Owner::stateT);

    refuse = false;
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"leave S", "enter T 4", "tick T"}));
}

// S's tick asks for T and T's tick asks for S, so without a bound one update would never end.
// After MAX_CHANGES_PER_UPDATE enters the machine logs one line and leaves the last request
// pending for the next update.
TEST(StateMachine, StatesAskingForEachOtherForeverStopAfterTheBoundAndGoOnNextUpdate) {
    Owner owner;
    owner.on("S:tick", [&owner] {
        owner.machine.setState(&Owner::stateT);
        return 0;
    });
    owner.on("T:tick", [&owner] {
        owner.machine.setState(&Owner::stateS);
        return 0;
    });
    // The capture must exist before the update so that the stop line is counted.
    testsupport::LogCapture log;
    owner.machine.setState(&Owner::stateS);
    owner.machine.update();
    int enters = 0;
    for (const std::string& entry : owner.take())
        enters += entry.compare(0, 5, "enter") == 0 ? 1 : 0;
    EXPECT_EQ(enters, Owner::Machine::MAX_CHANGES_PER_UPDATE);
    EXPECT_EQ(log.countStartingWith("State machine stopped"), 1);
    ASSERT_NE(owner.machine.getPendingState(), nullptr) << "the last request waits";
    owner.machine.update();
    EXPECT_FALSE(owner.take().empty());
}

// pushState only stores the pair (T, 7). popState works at once: it leaves S and enters T with 7,
// and does no tick. The pending request for U survives the pop and is carried out by the next
// update.
TEST(StateMachine, PopReturnsAtOnceToThePushedStateWithoutTickingAndKeepsThePendingChange) {
    Owner owner;
    owner.machine.setState(&Owner::stateS);
    owner.machine.update();
    owner.take();

    owner.machine.pushState(&Owner::stateT, 7);
    EXPECT_TRUE(owner.take().empty()) << "push calls no state";
    EXPECT_EQ(owner.machine.getStackDepth(), 1u);
    owner.machine.setState(&Owner::stateU, 2);
    owner.machine.popState();
    EXPECT_EQ(owner.take(), (Trace{"leave S", "enter T 7"}));
    EXPECT_EQ(owner.machine.getCurrentState(), &Owner::stateT);
    EXPECT_EQ(owner.machine.getStackDepth(), 0u);
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"leave T", "enter U 2", "tick U"}));

    // A refused leave keeps everything as it was.
    owner.machine.pushState(&Owner::stateS, 1);
    // The stack holds S from the push just above. Because U refuses to leave, the pop keeps U
    // current and leaves S on the stack.
    owner.on("U:leave", [] { return 1; });
    owner.machine.popState();
    EXPECT_EQ(owner.take(), (Trace{"leave U"}));
    EXPECT_EQ(owner.machine.getCurrentState(), &Owner::stateU);
    EXPECT_EQ(owner.machine.getStackDepth(), 1u);
}

// T is pushed first and U last, so the pop in S's tick gets U with 2. The trace ends at "enter U
// 2": a state entered by a pop inside a tick is not ticked in that update. The next pop gets T
// with 1.
TEST(StateMachine, APopFromATickHandsOverAndTheStackIsLastInFirstOut) {
    Owner owner;
    owner.machine.pushState(&Owner::stateT, 1);
    owner.machine.pushState(&Owner::stateU, 2);
    owner.machine.setState(&Owner::stateS);
    owner.machine.update();
    owner.take();
    owner.on("S:tick", [&owner] {
        owner.machine.popState();
        return 0;
    });
    owner.machine.update();
    EXPECT_EQ(owner.take(), (Trace{"tick S", "leave S", "enter U 2"}));
    owner.machine.popState();
    EXPECT_EQ(owner.take(), (Trace{"leave U", "enter T 1"}));
}

// An empty stack is reported once in the log, and no state is left or entered.
TEST(StateMachine, PoppingAnEmptyStackChangesNothingAndSaysSo) {
    Owner owner;
    owner.machine.setState(&Owner::stateS);
    owner.machine.update();
    owner.take();
    testsupport::LogCapture log;
    owner.machine.popState();
    EXPECT_TRUE(owner.take().empty());
    EXPECT_EQ(owner.machine.getCurrentState(), &Owner::stateS);
    EXPECT_EQ(log.countStartingWith("State machine: pop of an empty return stack"), 1);
}

// The first push finds neither a current nor a pending state and stores nothing. The second stores
// the pending (T, 4) and the third the current (S, 1). The pops return them last-in first-out: S
// with 1, then T with 4.
TEST(StateMachine, PushingTheCurrentKeepsItElseThePendingOneElseNothing) {
    Owner owner;
    owner.machine.pushCurrentState();
    EXPECT_EQ(owner.machine.getStackDepth(), 0u) << "neither current nor pending";

    owner.machine.setState(&Owner::stateT, 4);
    owner.machine.pushCurrentState();
    owner.machine.setState(&Owner::stateS, 1);
    owner.machine.update();
    owner.take();
    owner.machine.pushCurrentState();
    EXPECT_EQ(owner.machine.getStackDepth(), 2u);
    owner.machine.setState(&Owner::stateU);
    owner.machine.update();
    owner.take();

    owner.machine.popState();
    EXPECT_EQ(owner.take(), (Trace{"leave U", "enter S 1"})) << "the current pair";
    owner.machine.popState();
    EXPECT_EQ(owner.take(), (Trace{"leave S", "enter T 4"})) << "the pending pair of the time";
    EXPECT_TRUE(owner.take().empty());
}

} // namespace
