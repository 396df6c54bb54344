-- Hold the Line, the way out: once the scouts are down the gate in the line
-- opens; it becomes the objective the arrow points to, and driving into it
-- wins the level.

local objectives = require "objectives"

return objectives.wayOut{
    description = "CLOSE THE GAP",
    details = "Drive north up the road into the glowing circle at the gate; the arrow by your health bar points the way.",
    exit = "Gate",
}
