-- Silent Woods, secondary: once across, blow the bridge behind you. The far
-- bank's sensor starts it: the rearguard that has waited out of sight at the
-- west end runs onto the bridge after the tank, and the charges go two
-- seconds later and take whoever is on the bridge with them.

local objective = {}

local REARGUARD = {"Rearguard 1", "Rearguard 2", "Rearguard 3"}

local blown = false

function objective.getDescription()
    return "BLOW THE BRIDGE"
end

function objective.getDetails()
    return "\nCharges are set under the bridge. Cross it, and they go, with whoever follows you onto it."
end

function objective.getTargetCounts()
    if blown then
        return 1, 1
    end
    return 0, 1
end

local function showRearguard(shown)
    for _, name in ipairs(REARGUARD) do
        local soldier = getObjectByName(name)
        if soldier then
            activateObject(soldier, shown)
        end
    end
end

function objective.eventWorldInitialise()
    setOptionalObjective()
    setSecondaryObjective()
    addEventListener(getObject(), "cEventActivateObjective")
    showRearguard(false)
end

function objective.eventActivateObjective()
    runScript("blow")
end

function objective.blow()
    if blown then
        return
    end
    blown = true
    showRearguard(true)
    destroyObject(getObjectByName("Charge North"), 2)
    destroyObject(getObjectByName("Charge South"), 2.2)
    killAllInZone(getObjectByName("Bridge"), 2.2)
    waitSeconds(3)
    setObjectiveComplete(getObject())
    showObjectiveComplete("The bridge is down")
end

return objective
