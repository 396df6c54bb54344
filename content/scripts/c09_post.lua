-- Destroy The Command Post: The post in the middle of the camp calls the reserve panzer.

local objective = {}

local TARGETS = {"Command Post"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "DESTROY THE COMMAND POST"
end

function objective.getShortDescription()
    return "DESTROY THE POST"
end

function objective.getDetails()
    return "\nThe post in the middle of the camp calls the reserve panzer."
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
    showObjectiveComplete("The post is silent")
end

return objective
