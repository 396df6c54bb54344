-- River Crossing, optional: look over the ford between the bridges. Started
-- by the sensor over the ford, done a moment later.

local objectives = require "objectives"

return objectives.scout{
    description = "SCOUT THE FORD",
    details = "Mines lie in the shallows. Someone dropped papers there.",
    seconds = 3,
    current = true,
    complete = "The ford is charted",
}
