-- The Nest: the camp alarm. When the camp's panzer is knocked out, the
-- reserve panzer in the north-east fires its guns to raise the camp.

local alarm = {}

function alarm.eventWorldInitialise()
    local guard = getObjectByName("CampPanzer")
    if guard ~= nil then
        addEventListener(guard, "cEventObjectDestroyed")
    end
end

function alarm.eventObjectDestroyed()
    local reserve = getObjectByName("ReservePanzer")
    if reserve ~= nil then
        fireGuns(reserve)
    end
end

return alarm
