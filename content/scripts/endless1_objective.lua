-- The open level's objective: knock out the jeep on patrol and the panzer
-- guarding the east. The level goes on once it is done.

local objectives = require "objectives"

return objectives.destroy{
    description = "KNOCK OUT THE PATROLS",
    details = "The jeep on the patrol route and the panzer in the east",
    targets = {"PatrolJeep", "EastPanzer"},
    tally = false,
    complete = "The patrols are down",
    goesOn = true,
}
