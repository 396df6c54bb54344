-- Farm Track, secondary: the armed supply truck on its run between the farm
-- and the road.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE SUPPLY TRUCK",
    short = "DESTROY THE TRUCK",
    details = "An armed truck runs supplies between the farm and the road. Mind its machine gun.",
    targets = {"SupplyTruck"},
    optional = true,
    complete = "The truck is burning",
}
