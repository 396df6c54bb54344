-- Bazooka Ridge: destroy the fuel depot and the radio mast behind the ridge,
-- then leave by the track in the south-east.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE DEPOT AND THE MAST",
    short = "DESTROY THE TARGETS",
    details = "Both stand behind the ridge. Bazookas hold the gaps; hide in the grass when the shells come. Then leave by the track in the south-east.",
    targets = {"FuelDepot", "RadioMast"},
    complete = "Both targets are down",
    exit = "Exit",
}
