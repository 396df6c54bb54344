-- Ground The Air Force: Without fuel and radio the planes cannot fly. Destroy the depot and both masts.

local objective = {}

local TARGETS = {"Fuel Depot", "Radio West", "Radio East"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "GROUND THE AIR FORCE"
end

function objective.getShortDescription()
    return "DESTROY FUEL AND RADIO"
end

function objective.getDetails()
    return "\nWithout fuel and radio the planes cannot fly. Destroy the depot and both masts."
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
    showObjectiveComplete("The field is finished")
    showLevelCompleteMenu()
end

return objective
