-- The second objective of the second campaign level: started by the sensor
-- on the north road, done after a few seconds on it.

local objective = {}

local SCOUT_SECONDS = 3

function objective.getDescription()
    return "SCOUT THE NORTH ROAD"
end

function objective.getDetails()
    return ""
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    addEventListener(getObject(), "cEventActivateObjective")
end

function objective.eventActivateObjective()
    runScript("scout")
end

function objective.scout()
    activateObjective()
    showNewObjective()
    waitSeconds(SCOUT_SECONDS)
    showObjectiveComplete("The road is clear")
end

return objective
