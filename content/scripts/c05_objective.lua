-- River Crossing: knock out the gun towers at both bridges, then drive on
-- to the road's end in the east.

local objective = {}

local TARGETS = {"NorthTower", "SouthTower"}

local destroyed = 0
local exitOpen = false

function objective.getDescription()
    return "DESTROY THE BRIDGE TOWERS"
end

function objective.getShortDescription()
    return "DESTROY THE TOWERS"
end

function objective.getDetails()
    return "\nA gun tower holds the far end of each bridge. The ford between them is mined."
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

function objective.eventObjectDestroyed()
    destroyed = destroyed + 1
    if destroyed < #TARGETS or exitOpen then
        return
    end
    exitOpen = true
    showObjectiveComplete("The bridges are open")
    setCurrentObjective(getObject())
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
