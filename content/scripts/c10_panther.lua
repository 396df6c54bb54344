-- Big Guns, secondary: the heaviest tank on the coast guards the beach road.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE PANTHER",
    details = "The heaviest tank on the coast guards the beach road.",
    targets = {"Panther"},
    optional = true,
    complete = "The Panther burns",
}
