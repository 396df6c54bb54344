-- Silence The Battery: Two big guns and a rocket tower hold the cliff top. Call the bombers if you can.

local objective = {}

local TARGETS = {"Big Gun West", "Big Gun East", "Rocket Tower"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "SILENCE THE BATTERY"
end

function objective.getShortDescription()
    return "SILENCE THE GUNS"
end

function objective.getDetails()
    return "\nTwo big guns and a rocket tower hold the cliff top. Call the bombers if you can."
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
    showObjectiveComplete("The battery is silent")
    showLevelCompleteMenu()
end

return objective
