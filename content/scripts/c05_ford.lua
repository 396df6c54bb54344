-- River Crossing: the sensor over the ford starts the scouting objective the
-- first time the tank drives in.

local sensor = {}

local told = false

function sensor.eventWorldInitialise()
    addEventListener(getObject(), "cEventPlayerEnteredZone")
end

function sensor.eventPlayerEnteredZone()
    if told then
        return
    end
    told = true
    sendEvent(getObjectByName("ScoutTheFord"), cEventActivateObjective())
end

return sensor
