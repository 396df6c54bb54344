-- The checkpoint north of the start: driving through it opens the exit.

local checkpoint = {}

function checkpoint.eventWorldInitialise()
    addEventListener(getObject(), "cEventPlayerEnteredZone")
end

function checkpoint.eventPlayerEnteredZone()
    activateObject(getObjectByName("Exit"))
end

return checkpoint
