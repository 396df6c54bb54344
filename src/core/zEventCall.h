#pragma once
// A handler's call copied out of the handler: the target object and its
// member function, with a plain function that makes the call. A dispatcher
// keeps these side by side, so that a send reaches the owner's function
// without reading the handler object. A handler whose call does not fit
// makes a call record that calls the handler itself.

#include <cstring>
#include <type_traits>

class zEvent;
class zEventHandler;

struct zEventCall {
    using Invoke = void (*)(const zEventCall& call, zEvent* event);
    // Room for a member-function pointer of a class with single inheritance.
    static constexpr size_t kFunctionSize = 2 * sizeof(void*);

    Invoke invoke = nullptr;
    void* target = nullptr;
    alignas(void*) unsigned char function[kFunctionSize] = {};

    void operator()(zEvent* event) const { invoke(*this, event); }
    // The same function on the same target.
    bool operator==(const zEventCall& other) const {
        return invoke == other.invoke && target == other.target &&
               std::memcmp(function, other.function, kFunctionSize) == 0;
    }
    bool operator!=(const zEventCall& other) const { return !(*this == other); }

    // The call of the member function on the owner, when the pointer fits.
    template <typename Owner, typename Event, typename Function>
    static bool bindMember(zEventCall& call, Owner* owner, Function member) {
        static_assert(std::is_trivially_copyable<Function>::value, "member pointers copy as bytes");
        if constexpr (sizeof(Function) > kFunctionSize) {
            return false;
        } else {
            call.invoke = &invokeMember<Owner, Event, Function>;
            call.target = owner;
            std::memcpy(call.function, &member, sizeof member);
            return true;
        }
    }

private:
    template <typename Owner, typename Event, typename Function>
    static void invokeMember(const zEventCall& call, zEvent* event) {
        Function member;
        std::memcpy(&member, call.function, sizeof member);
        (static_cast<Owner*>(call.target)->*member)(static_cast<Event*>(event));
    }
};
