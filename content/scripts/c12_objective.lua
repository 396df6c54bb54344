-- Convoy Ambush: the column sets off along the valley road a few seconds
-- in. Destroy every vehicle of it; the level ends a moment after, once the
-- pass guard has shut the barrier.

local objectives = require "objectives"

return objectives.convoy{
    description = "DESTROY THE SUPPLY COLUMN",
    short = "DESTROY THE COLUMN",
    details = "A Panzer IV leads two armed trucks east along the valley road towards the pass. Destroy every vehicle of it.",
    convoy = "Column",
    startAfter = 4,
    endAfter = 2,
    complete = "The column is destroyed",
}
