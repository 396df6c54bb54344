-- Convoy Ambush: the column sets off along the valley road a few seconds
-- in. Destroy every vehicle of it before it is through the pass.

local objective = {}

local column = nil
-- The pass guard shuts the barrier before the level ends.
local SHUT_SECONDS = 2
local ended = false

function objective.getDescription()
    return "DESTROY THE SUPPLY COLUMN"
end

function objective.getShortDescription()
    return "DESTROY THE COLUMN"
end

function objective.getDetails()
    return "\nA Panzer IV leads two armed trucks east along the valley road. None may reach the pass."
end

function objective.getTargetCounts()
    if not column then
        return 0, 0
    end
    return getConvoyDeadCount(column), getConvoyInitialCount(column)
end

function objective.eventWorldInitialise()
    column = getObjectByName("Column")
    runScript("ambush")
end

function objective.ambush()
    activateObjective()
    showNewObjective()
    waitSeconds(4)
    activateConvoy(column)
    addObjectiveTarget(column, false)
    while getConvoyAliveCount(column) > 0 do
        waitSeconds(1)
    end
    ended = true
    showObjectiveComplete("The column is destroyed")
    waitSeconds(SHUT_SECONDS)
    showLevelCompleteMenu()
end

return objective
