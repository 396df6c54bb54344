-- Destroy Both Barracks: Two barracks feed the camp with soldiers. Flatten both.

local objective = {}

local TARGETS = {"West Barracks", "East Barracks"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "DESTROY BOTH BARRACKS"
end

function objective.getShortDescription()
    return "DESTROY THE BARRACKS"
end

function objective.getDetails()
    return "\nTwo barracks feed the camp with soldiers. Flatten both."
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
    showObjectDestroyed()
    if destroyed < #TARGETS or finished then
        return
    end
    finished = true
    showObjectiveComplete("The nest is burnt out")
    showLevelCompleteMenu()
end

return objective
