-- The Crossroads' secondary objective: started by the sensor at the west
-- end of the west road, done after a few seconds there.

local objectives = require "objectives"

return objectives.scout{
    description = "SCOUT THE WEST ROAD",
    details = "If you can, drive to the west end of the west road and look around: their riflemen drop in there.",
    seconds = 3,
    complete = "The road is scouted",
}
