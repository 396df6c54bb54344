#pragma once
// The global queue of posted events. Each entry holds a copy of the event
// (one count) and a weak reference to its target: an event whose target was
// destroyed before the flush is dropped undelivered.

#include <cstddef>

class zEvent;
class zEventHandlerObject;

// Appends a copy (zObject::clone) of the event for the target.
void queuePostedEvent(zEventHandlerObject* target, const zEvent* event);

// Delivers the queue in posting order, each event through its target's
// dispatcher, and releases the copies; events that handlers post meanwhile
// are delivered by the same flush, after those already queued.
void flushPostedEvents();

size_t getPostedEventCount();
