-- The Nest: the camp alarm. When the camp's panzer is knocked out, the
-- reserve panzer in the north-east fires its guns to raise the camp.

local objectives = require "objectives"

return objectives.alarm{lost = "CampPanzer", firing = "ReservePanzer"}
