-- Farm Track: drive up the road to the gate in the north-east; entering it
-- wins the level.

local objectives = require "objectives"

return objectives.reach{
    description = "REACH THE FARM GATE",
    short = "REACH THE GATE",
    details = "Follow the road north-east past the farm. The gate is in the far corner.",
    exit = "FarmGate",
    complete = "Through the gate",
}
