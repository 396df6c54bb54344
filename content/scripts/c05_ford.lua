-- River Crossing: the sensor over the ford starts the scouting objective the
-- first time the tank drives in.

local objectives = require "objectives"

return objectives.starter{objective = "ScoutTheFord"}
