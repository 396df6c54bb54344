-- The Airfield: without fuel and radio the planes cannot fly.

local objectives = require "objectives"

return objectives.destroy{
    description = "GROUND THE AIR FORCE",
    short = "DESTROY FUEL AND RADIO",
    details = "Without fuel and radio the planes cannot fly. Destroy the depot and both masts.",
    targets = {"Fuel Depot", "Radio West", "Radio East"},
    complete = "The field is finished",
}
