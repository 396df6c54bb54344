-- The first campaign level's objective: hold the line for ten seconds of
-- game time, then the level is won.

local objective = {}

local HOLD_SECONDS = 10

function objective.getDescription()
    return "HOLD THE LINE"
end

function objective.getDetails()
    return ""
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    runScript("hold")
end

function objective.hold()
    activateObjective()
    showNewObjective()
    waitSeconds(HOLD_SECONDS)
    showObjectiveComplete("Well done")
    showLevelEndMenu()
end

return objective
