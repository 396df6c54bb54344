-- Final Assault: the command bunker and the fuel depot behind the river;
-- only a bomb cracks the bunker.

local objectives = require "objectives"

return objectives.destroy{
    description = "TAKE THE HEADQUARTERS",
    short = "DESTROY THE HQ",
    details = "The command bunker and the fuel depot stand behind the river. Shells glance off the bunker's dome: only a bomb cracks it. Take the bombs by the road before the bridge and drag one from your drop-slot bar onto the bunker. Sappers watch the bridge.",
    targets = {"HQ Bunker", "HQ Depot"},
    complete = "The headquarters has fallen",
}
