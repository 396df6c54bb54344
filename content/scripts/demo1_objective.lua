-- Hold the Line: scouts slipped through the line in the night and hide at
-- the farm up the road. Knocking out their truck and the radio mast they
-- report by (a rifleman guards them) completes the objective and sends the
-- tank to close the gap in the line at the north gate.

local objectives = require "objectives"

return objectives.destroy{
    description = "KNOCK OUT THE SCOUTS",
    details = "Their truck and radio mast are at the farm up the road; a rifleman guards them. " ..
        "Drive up, aim with the pointer and hold fire on each. " ..
        "The arrow by your health bar points to the nearest.",
    targets = {"RadioMast", "ScoutTruck"},
    tally = false,
    complete = "The scouts are down",
    next = "CloseTheGap",
}
