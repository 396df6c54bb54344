-- Blow The Mine Store: The store at the head of the valley keeps rolling mines down the track.

local objective = {}

local TARGETS = {"Mine Store"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "BLOW THE MINE STORE"
end

function objective.getShortDescription()
    return "BLOW THE STORE"
end

function objective.getDetails()
    return "\nThe store at the head of the valley keeps rolling mines down the track."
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
    showObjectiveComplete("No more rolling mines")
end

return objective
