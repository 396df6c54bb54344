/*
 * Keeps one global list of posted events, each a counted copy with a weak link to its target.
 * Posting clones the event and adds a count. Flushing repeatedly swaps out the list, sends each
 * entry whose target still lives, and releases every copy, whether it was delivered or not.
 */
#include "core/zEventPostQueue.h"

#include "core/zEvent.h"
#include "core/zEventHandlerObject.h"

#include <vector>

namespace {

struct PostedEvent {
    // Weak, so a target destroyed after posting reads as null and its event is skipped.
    zWeakRefT<zEventHandlerObject> target;
    zEvent* event;
};

using PostedEventList = std::vector<PostedEvent>;

void releaseEvents(PostedEventList& list) {
    for (PostedEvent& entry : list)
        entry.event->releaseRef();
    list.clear();
}

// A static: what is still queued at exit is released undelivered.
struct PostedEventQueue {
    PostedEventList entries;
    ~PostedEventQueue() { releaseEvents(entries); }
};

PostedEventQueue& postedEvents() {
    // Built on first use and destroyed at exit, which releases whatever is still queued.
    static PostedEventQueue s_queue;
    return s_queue;
}

} // namespace

void queuePostedEvent(zEventHandlerObject* target, const zEvent* event) {
    zEvent* copy = static_cast<zEvent*>(event->clone());
    copy->addRef();
    postedEvents().entries.push_back(PostedEvent{target, copy});
}

void flushPostedEvents() {
    PostedEventList& queue = postedEvents().entries;
    while (!queue.empty()) {
        PostedEventList pass;
        // Swapping out the pass leaves an empty queue for events posted during delivery; the while
        // loop then takes them as the next pass.
        pass.swap(queue);
        for (PostedEvent& entry : pass)
            if (zEventHandlerObject* target = entry.target.get())
                target->sendEvent(entry.event);
        releaseEvents(pass);
    }
}

size_t getPostedEventCount() {
    return postedEvents().entries.size();
}
