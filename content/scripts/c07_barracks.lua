-- Hold the Village, secondary: the barracks in the north-east keeps sending men.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE BARRACKS",
    details = "The barracks in the north-east keeps sending men.",
    targets = {"Barracks"},
    optional = true,
    complete = "No more reinforcements",
}
