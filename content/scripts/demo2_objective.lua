-- The second campaign level's objective: hold the crossroads for ten
-- seconds of game time, then the level is won.

local objective = {}

local HOLD_SECONDS = 10

function objective.getDescription()
    return "HOLD THE CROSSROADS"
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
    showObjectiveComplete("The crossroads are ours")
    showLevelEndMenu()
end

return objective
