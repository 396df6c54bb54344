-- The Crossroads, the way out: once the panzers are down the north road
-- opens; its end becomes the objective the arrow points to, and driving into
-- it wins the level.

local objectives = require "objectives"

return objectives.wayOut{
    description = "TAKE THE NORTH ROAD OUT",
    short = "TAKE THE NORTH ROAD",
    details = "Drive up the north road into the glowing circle; " ..
        "the arrow by your health bar points the way.",
    exit = "Exit",
}
