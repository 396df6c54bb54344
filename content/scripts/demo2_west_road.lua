-- The sensor across the west road: the first time the player's tank drives
-- in, the scouting objective starts.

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
    sendEvent(getObjectByName("ScoutTheWestRoad"), cEventActivateObjective())
end

return sensor
