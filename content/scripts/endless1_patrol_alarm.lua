-- The east panzer fires its guns as the alarm once the patrol jeep is lost.

local alarm = {}

function alarm.eventWorldInitialise()
    local jeep = getObjectByName("PatrolJeep")
    if jeep ~= nil then
        addEventListener(jeep, "cEventObjectDestroyed")
    end
end

function alarm.eventObjectDestroyed()
    local panzer = getObjectByName("EastPanzer")
    if panzer ~= nil then
        fireGuns(panzer)
    end
end

return alarm
