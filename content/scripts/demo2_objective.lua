-- The second campaign level's objective: hold the crossroads for ten
-- seconds of game time; then the exit opens, and driving into it wins the
-- level.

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
    showObjectiveComplete("The crossroads are ours: head for the exit")
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
end

function objective.eventPlayerEnteredZone()
    showLevelEndMenu()
end

return objective
