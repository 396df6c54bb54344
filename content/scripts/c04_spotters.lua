-- Bazooka Ridge, secondary: the spotters' tower on the hill. Its marker goes
-- once the tower does.

local objectives = require "objectives"

return objectives.destroy{
    description = "SILENCE THE SPOTTERS",
    details = "The tower on the hill calls the guns onto the valley.",
    targets = {"Spotters"},
    optional = true,
    complete = "The guns are blind",
    onComplete = function()
        removeObjectiveTarget(getObjectByName("Spotters"))
    end,
}
