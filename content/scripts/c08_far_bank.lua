-- Silent Woods: the far bank. Driving onto it sets off the bridge charges.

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
    sendEvent(getObjectByName("BlowTheBridge"), cEventActivateObjective())
end

return sensor
