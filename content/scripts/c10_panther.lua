-- Destroy The Panther: The heaviest tank on the coast guards the beach road.

local objective = {}

local TARGETS = {"Panther"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "DESTROY THE PANTHER"
end

function objective.getShortDescription()
    return "DESTROY THE PANTHER"
end

function objective.getDetails()
    return "\nThe heaviest tank on the coast guards the beach road."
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
    showObjectiveComplete("The Panther burns")
end

return objective
