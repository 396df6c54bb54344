-- River Crossing, optional: look over the ford between the bridges. Started
-- by the sensor over the ford, done a moment later.

local objective = {}

function objective.getDescription()
    return "SCOUT THE FORD"
end

function objective.getDetails()
    return "\nMines lie in the shallows. Someone dropped papers there."
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    setOptionalObjective()
    addEventListener(getObject(), "cEventActivateObjective")
end

function objective.eventActivateObjective()
    runScript("scout")
end

function objective.scout()
    activateObjective()
    showNewObjective()
    setCurrentObjective(getObject())
    waitSeconds(3)
    showObjectiveComplete("The ford is charted")
    setCurrentObjective()
end

return objective
