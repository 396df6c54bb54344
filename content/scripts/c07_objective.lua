-- Hold the Village: keep the square for two minutes. When the clock runs
-- out the village is held, and the road south is the way out.

local objective = {}

local HOLD_SECONDS = 120

local held = false
local left = false

function objective.getDescription()
    return "HOLD THE VILLAGE"
end

function objective.getShortDescription()
    return "HOLD THE SQUARE"
end

function objective.getDetails()
    return "\nRelief comes in two minutes. Commandos drop in, a fighter strafes the square and the barracks keeps sending men."
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    addEventListener(getObject(), "cEventObjectiveTimedOut")
    setObjectiveTimer(HOLD_SECONDS)
    activateObjective()
    showNewObjective()
end

function objective.eventObjectiveTimedOut()
    if held then
        return
    end
    held = true
    showObjectiveComplete("The village is held")
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
    showExtractionObjective()
end

function objective.eventPlayerEnteredZone()
    if held and not left then
        left = true
        showLevelEndMenu()
    end
end

return objective
