#pragma once
// One announcement waiting in a HUD queue: a banner, a new objective or a
// tutorial page. Owned by the queue that holds it.

#include "core/zString.h"

#include <cstdint>

class cObjective;

struct cHudQueueEntry {
    enum Kind : int32_t {
        OBJECTIVE_COMPLETE = 0,
        OBJECTIVE_FAILED = 1,
        EXTRACTION = 2,
        NEW_OBJECTIVE = 3,
        TUTORIAL_PAGE = 4,
    };

    explicit cHudQueueEntry(int32_t kind) : kind(kind) {}

    zString text;
    // Tutorial pages only.
    zString title;
    int32_t kind;
    // Tutorial pages only: the page (0 to 4), counted as seen once shown.
    int32_t page = -1;
    // New objectives only; not owned.
    cObjective* objective = nullptr;
    // Tutorial pages that came up during play: shown at a calm moment.
    bool waitsForCalm = false;
};
