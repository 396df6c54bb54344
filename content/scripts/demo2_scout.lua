-- The Crossroads' secondary objective: started by the sensor at the west
-- end of the west road, done after a few seconds there.

local objective = {}

local SCOUT_SECONDS = 3

function objective.getDescription()
    return "SCOUT THE WEST ROAD"
end

function objective.getDetails()
    return "\nIf you can, drive to the west end of the west road and look around: their riflemen drop in there."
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
    waitSeconds(SCOUT_SECONDS)
    showObjectiveComplete("The road is scouted")
end

return objective
