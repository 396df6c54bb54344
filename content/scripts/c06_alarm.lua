-- Rail Yard: the yard gate. The first time the tank drives through, the
-- alarm goes: the train leaves and the shunted wagon starts to roll.

local sensor = {}

local raised = false

function sensor.eventWorldInitialise()
    addEventListener(getObject(), "cEventPlayerEnteredZone")
    local wagon = getObjectByName("ShuntWagon")
    if wagon then
        enableAI(wagon, false)
    end
end

function sensor.eventPlayerEnteredZone()
    if raised then
        return
    end
    raised = true
    sendEvent(getObjectByName("StopTheTrain"), cEventActivateObjective())
    local wagon = getObjectByName("ShuntWagon")
    if wagon then
        enableAI(wagon, true)
    end
end

return sensor
