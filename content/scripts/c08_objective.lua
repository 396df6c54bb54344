-- Silent Woods: get through the woods and out past the barrier in the
-- north-east. The bracken and the thickets hide the tank from the patrols.

local objectives = require "objectives"

return objectives.reach{
    description = "REACH THE ROAD NORTH",
    short = "REACH THE ROAD",
    details = "Jeeps patrol the track and a fighter watches the clearing. The bracken and the thickets hide you from them.",
    exit = "Exit",
    complete = "Out of the woods",
}
