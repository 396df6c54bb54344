-- Silent Woods, secondary: once across, blow the bridge behind you. The far
-- bank's sensor starts it: the charges are set to go two seconds later. The
-- rearguard, waiting out of sight at the west end, runs onto the bridge
-- after the tank just before they go, and the bridge takes them down with
-- it: the kill zone acts with the first charge, before its blast lands.

local objective = {}

local REARGUARD = {"Rearguard 1", "Rearguard 2", "Rearguard 3"}
-- Seconds from the tank's arrival on the far bank to the first charge, and
-- on to the second.
local FUSE = 2
local SECOND_CHARGE_AFTER = 0.2
-- The rearguard comes onto the bridge this long before the first charge:
-- too short for the tank's turret to come round on it.
local REARGUARD_BEFORE_THE_BLAST = 0.5
-- From the first charge until the bridge counts as down.
local BRIDGE_DOWN_AFTER = 1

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
    destroyObject(getObjectByName("Charge North"), FUSE)
    destroyObject(getObjectByName("Charge South"), FUSE + SECOND_CHARGE_AFTER)
    killAllInZone(getObjectByName("Bridge"), FUSE)
    waitSeconds(FUSE - REARGUARD_BEFORE_THE_BLAST)
    showRearguard(true)
    waitSeconds(REARGUARD_BEFORE_THE_BLAST + BRIDGE_DOWN_AFTER)
    setObjectiveComplete(getObject())
    showObjectiveComplete("The bridge is down")
end

return objective
