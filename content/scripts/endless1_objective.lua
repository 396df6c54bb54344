-- The open level's objective: knock out the jeep on patrol and the panzer
-- guarding the east. The level goes on once it is done.

local objective = {}

local targetNames = { "PatrolJeep", "EastPanzer" }
local destroyed = 0

function objective.getDescription()
    return "KNOCK OUT THE PATROLS"
end

function objective.getDetails()
    return "\nThe jeep on the patrol route and the panzer in the east"
end

function objective.getTargetCounts()
    return destroyed, #targetNames
end

function objective.eventWorldInitialise()
    for _, name in ipairs(targetNames) do
        local target = getObjectByName(name)
        if target ~= nil then
            addObjectiveTarget(target)
            addEventListener(target, "cEventObjectDestroyed")
        end
    end
    runScript("patrol")
end

function objective.eventObjectDestroyed()
    destroyed = destroyed + 1
end

function objective.patrol()
    activateObjective()
    showNewObjective()
    while destroyed < #targetNames do
        waitForEvent("cEventObjectDestroyed")
    end
    showObjectiveComplete("The patrols are down")
end

return objective
