-- Bazooka Ridge, secondary: the spotters' tower on the hill. Its marker goes
-- once the tower does.

local objective = {}

local done = false
local tower = nil

function objective.getDescription()
    return "SILENCE THE SPOTTERS"
end

function objective.getDetails()
    return "\nThe tower on the hill calls the guns onto the valley."
end

function objective.getTargetCounts()
    if done then
        return 1, 1
    end
    return 0, 1
end

function objective.eventWorldInitialise()
    tower = getObjectByName("Spotters")
    if tower then
        addObjectiveTarget(tower)
        addEventListener(tower, "cEventObjectDestroyed")
    end
    setOptionalObjective()
    setSecondaryObjective()
end

function objective.eventObjectDestroyed()
    if done then
        return
    end
    done = true
    -- The tower may already be gone from the world: the marker goes with it then.
    pcall(removeObjectiveTarget, tower)
    setObjectiveComplete(getObject())
    showObjectiveComplete("The guns are blind")
end

return objective
