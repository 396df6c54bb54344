#pragma once
// The state record embedded in AI controllers, menus, the HUD and pickups.
// A state is a member function of the owner called with a phase (enter,
// leave, tick) and an argument. setState asks for a change that the next
// update performs; pushState and popState keep a stack of states to return
// to. The owner passes itself at construction; the record is never copied.

#include "core/zLog.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace cStatePhase {
constexpr int32_t ENTER = 0;
// A state answering non-zero to leave refuses the change.
constexpr int32_t LEAVE = 1;
constexpr int32_t TICK = 2;
} // namespace cStatePhase

template <typename Owner>
class cStateMachine {
public:
    using State = int32_t (Owner::*)(int32_t phase, int32_t argument);

    // Changes one update performs at most: states asking for each other in a
    // cycle stop there (logged) and go on at the next update.
    static constexpr int32_t MAX_CHANGES_PER_UPDATE = 32;

    explicit cStateMachine(Owner* owner) : m_owner(owner) {}
    cStateMachine(const cStateMachine&) = delete;
    cStateMachine& operator=(const cStateMachine&) = delete;

    // Asking for the current state changes nothing, not even a pending change.
    void setState(State state, int32_t argument = 0) {
        if (state == m_current)
            return;
        m_pending = state;
        m_pendingArgument = argument;
    }

    // Performs the pending change, if any, and ticks the current state, as
    // long as states keep asking for changes. A refused leave keeps the
    // change pending for the next update.
    void update() {
        int32_t changes = 0;
        while (true) {
            bool refused = false;
            if (m_pending) {
                if (call(m_current, cStatePhase::LEAVE, 0) != 0) {
                    refused = true;
                } else if (m_pending) {
                    m_current = m_pending;
                    m_currentArgument = m_pendingArgument;
                    m_pending = nullptr;
                    ++changes;
                    call(m_current, cStatePhase::ENTER, m_currentArgument);
                }
            }
            call(m_current, cStatePhase::TICK, 0);
            if (!m_pending || refused)
                return;
            if (changes >= MAX_CHANGES_PER_UPDATE) {
                logPrintfNarrow("State machine stopped after %d changes in one update; the rest waits", (int)changes);
                return;
            }
        }
    }

    void pushState(State state, int32_t argument) { m_stack.emplace_back(state, argument); }
    // Keeps the current state and its argument to return to; with none
    // current, the pending one; with neither, nothing.
    void pushCurrentState() {
        if (m_current)
            m_stack.emplace_back(m_current, m_currentArgument);
        else if (m_pending)
            m_stack.emplace_back(m_pending, m_pendingArgument);
    }

    // Leaves the current state (a refusal changes nothing), makes the top of
    // the stack current and enters it; no tick, the pending change stays.
    // Answers the refusal, else the answer of the enter; 0 on an empty stack.
    int32_t popState() {
        if (m_stack.empty()) {
            logPrintfNarrow("State machine: pop of an empty return stack ignored");
            return 0;
        }
        const int32_t refusal = call(m_current, cStatePhase::LEAVE, 0);
        if (refusal != 0)
            return refusal;
        m_current = m_stack.back().first;
        m_currentArgument = m_stack.back().second;
        m_stack.pop_back();
        return call(m_current, cStatePhase::ENTER, m_currentArgument);
    }

    State getCurrentState() const { return m_current; }
    int32_t getCurrentArgument() const { return m_currentArgument; }
    State getPendingState() const { return m_pending; }
    int32_t getPendingArgument() const { return m_pendingArgument; }
    Owner* getOwner() const { return m_owner; }
    size_t getStackDepth() const { return m_stack.size(); }

private:
    // A state that is none is not called.
    int32_t call(State state, int32_t phase, int32_t argument) {
        return state ? (m_owner->*state)(phase, argument) : 0;
    }

    State m_pending = nullptr;
    int32_t m_pendingArgument = 0;
    State m_current = nullptr;
    int32_t m_currentArgument = 0;
    Owner* const m_owner;
    std::vector<std::pair<State, int32_t>> m_stack;
};
