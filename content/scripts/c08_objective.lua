-- Silent Woods: get through the woods and out past the barrier in the
-- north-east. Hiding from the patrols is allowed.

local objective = {}

local reached = false

function objective.getDescription()
    return "SLIP THROUGH THE WOODS"
end

function objective.getShortDescription()
    return "REACH THE ROAD NORTH"
end

function objective.getDetails()
    return "\nJeeps patrol the track and a fighter watches the clearing. Hide in the bracken or the thickets."
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
    activateObjective()
    showNewObjective()
end

function objective.eventPlayerEnteredZone()
    if reached then
        return
    end
    reached = true
    showObjectiveComplete("Out of the woods")
    showLevelCompleteMenu()
end

return objective
