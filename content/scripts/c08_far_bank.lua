-- Silent Woods: the far bank. Driving onto it sets off the bridge charges.

local objectives = require "objectives"

return objectives.starter{objective = "BlowTheBridge"}
