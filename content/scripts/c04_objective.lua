-- Bazooka Ridge: destroy the fuel depot and the radio mast behind the ridge,
-- then leave by the track in the south-east.

local objective = {}

local TARGETS = {"FuelDepot", "RadioMast"}

local destroyed = 0
local exitOpen = false

function objective.getDescription()
    return "DESTROY THE DEPOT AND THE MAST"
end

function objective.getShortDescription()
    return "DESTROY THE TARGETS"
end

function objective.getDetails()
    return "\nBoth stand behind the ridge. Bazookas hold the gaps; hide in the grass when the shells come."
end

function objective.getTargetCounts()
    return destroyed, #TARGETS
end

function objective.eventWorldInitialise()
    for _, name in ipairs(TARGETS) do
        local target = getObjectByName(name)
        if target then
            addObjectiveTarget(target, true)
            addEventListener(target, "cEventObjectDestroyed")
        end
    end
    activateObjective()
    showNewObjective()
end

function objective.eventObjectDestroyed(event)
    destroyed = destroyed + 1
    showObjectDestroyed()
    if destroyed < #TARGETS or exitOpen then
        return
    end
    exitOpen = true
    showObjectiveComplete("Both targets are down")
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
    showExtractionObjective()
end

function objective.eventPlayerEnteredZone()
    if exitOpen then
        exitOpen = false
        showLevelEndMenu()
    end
end

return objective
