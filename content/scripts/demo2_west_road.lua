-- The sensor across the west road: the first time the player's tank drives
-- in, the scouting objective starts.

local objectives = require "objectives"

return objectives.starter{objective = "ScoutTheWestRoad"}
