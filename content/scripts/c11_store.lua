-- Flame Valley, secondary: the store at the head of the valley keeps rolling
-- mines down the track.

local objectives = require "objectives"

return objectives.destroy{
    description = "BLOW THE MINE STORE",
    short = "BLOW THE STORE",
    details = "The store at the head of the valley keeps rolling mines down the track.",
    targets = {"Mine Store"},
    optional = true,
    complete = "No more rolling mines",
}
