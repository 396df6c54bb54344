-- The Nest: two barracks feed the camp with soldiers. Flatten both.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY BOTH BARRACKS",
    short = "DESTROY THE BARRACKS",
    details = "Two barracks feed the camp with soldiers. Flatten both.",
    targets = {"West Barracks", "East Barracks"},
    complete = "The nest is burnt out",
}
