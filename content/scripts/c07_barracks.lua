-- Destroy The Barracks: The barracks in the north-east keeps sending men.

local objective = {}

local TARGETS = {"Barracks"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "DESTROY THE BARRACKS"
end

function objective.getShortDescription()
    return "DESTROY THE BARRACKS"
end

function objective.getDetails()
    return "\nThe barracks in the north-east keeps sending men."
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
    setOptionalObjective()
    setSecondaryObjective()
end

function objective.eventObjectDestroyed()
    destroyed = destroyed + 1
    showObjectDestroyed()
    if destroyed < #TARGETS or finished then
        return
    end
    finished = true
    setObjectiveComplete(getObject())
    showObjectiveComplete("No more reinforcements")
end

return objective
