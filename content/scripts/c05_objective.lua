-- River Crossing: knock out the gun towers at both bridges, then drive on
-- to the road's end in the east.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE BRIDGE TOWERS",
    short = "DESTROY THE TOWERS",
    details = "A gun tower holds the far end of each bridge. The ford between them is mined. Then drive on to the road's end in the east.",
    targets = {"NorthTower", "SouthTower"},
    complete = "The bridges are open",
    exit = "Exit",
}
