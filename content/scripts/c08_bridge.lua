-- Silent Woods, secondary: once across, blow the bridge behind you. The far
-- bank's sensor starts it; the charges go two seconds later and take whoever
-- is on the bridge with them.

local objective = {}

local blown = false

function objective.getDescription()
    return "BLOW THE BRIDGE"
end

function objective.getDetails()
    return "\nCharges are set under the bridge. Cross it, and they go."
end

function objective.getTargetCounts()
    if blown then
        return 1, 1
    end
    return 0, 1
end

function objective.eventWorldInitialise()
    setOptionalObjective()
    setSecondaryObjective()
    addEventListener(getObject(), "cEventActivateObjective")
end

function objective.eventActivateObjective()
    runScript("blow")
end

function objective.blow()
    if blown then
        return
    end
    blown = true
    destroyObject(getObjectByName("Charge North"), 2)
    destroyObject(getObjectByName("Charge South"), 2.2)
    killAllInZone(getObjectByName("Bridge"), 2.2)
    waitSeconds(3)
    setObjectiveComplete(getObject())
    showObjectiveComplete("The bridge is down")
end

return objective
