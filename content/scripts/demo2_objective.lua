-- The Crossroads' objective: destroy the two panzers that hold the
-- crossroads before their relief arrives, when the countdown runs out. The
-- clock starts once the countdown has slid onto the screen; each panzer
-- carries the target-destroyed effect. Then the way out along the north
-- road opens (its own objective).

local objectives = require "objectives"

-- Seconds until the relief arrives.
local TIME_LIMIT = 120

return objectives.destroy{
    description = "DESTROY THE TWO PANZERS",
    short = "DESTROY THE PANZERS",
    details = "They hold the crossroads and block the road north. " ..
        "Their relief arrives in two minutes: knock both out before the clock runs down.",
    targets = {"NorthPanzer", "WestPanzer"},
    tally = false,
    seconds = TIME_LIMIT,
    late = "Their relief has arrived",
    complete = "The crossroads are ours",
    next = "TakeTheNorthRoad",
}
