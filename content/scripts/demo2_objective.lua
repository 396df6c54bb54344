-- The Crossroads' objective: destroy the two panzers that hold the
-- crossroads before their relief arrives, when the countdown runs out. The
-- clock starts once the countdown has slid onto the screen; each panzer
-- carries the target-destroyed effect. Then the way out along the north
-- road opens (its own objective).

local objective = {}

local TIME_LIMIT = 120
local TARGETS = {"NorthPanzer", "WestPanzer"}

local destroyed = 0
local ended = false

function objective.getDescription()
    return "DESTROY THE TWO PANZERS"
end

function objective.getShortDescription()
    return "DESTROY THE PANZERS"
end

function objective.getDetails()
    return "\nThey hold the crossroads and block the road north. " ..
        "Their relief arrives in two minutes: knock both out before the clock runs down."
end

function objective.getTargetCounts()
    return destroyed, #TARGETS
end

function objective.eventWorldInitialise()
    addEventListener(getObject(), "cEventObjectiveTimedOut")
    runScript("start")
end

-- A timer set before the activation counts; the HUD shows the timed
-- objective when the briefing closes.
function objective.start()
    setObjectiveTimer(TIME_LIMIT)
    for _, name in ipairs(TARGETS) do
        local target = getObjectByName(name)
        if target then
            addObjectiveTarget(target)
            addEventListener(target, "cEventObjectDestroyed")
        end
    end
    activateObjective()
end

function objective.eventObjectDestroyed()
    if ended then
        return
    end
    destroyed = destroyed + 1
    if destroyed >= #TARGETS then
        ended = true
        showObjectiveComplete("The crossroads are ours")
        sendEvent(getObjectByName("TakeTheNorthRoad"), cEventActivateObjective())
    end
end

function objective.eventObjectiveTimedOut()
    if ended then
        return
    end
    ended = true
    showObjectiveFailed("Their relief has arrived")
    showLevelFailedMenu()
end

return objective
