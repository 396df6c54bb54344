-- The east panzer fires its guns as the alarm once the patrol jeep is lost.

local objectives = require "objectives"

return objectives.alarm{lost = "PatrolJeep", firing = "EastPanzer"}
