-- The second campaign level's objective: destroy the two panzers guarding
-- the crossroads before the countdown runs out. The clock starts once the
-- countdown has slid onto the screen; each panzer carries the
-- target-destroyed effect. Then the exit opens, and driving into it wins
-- the level.

local objective = {}

local TIME_LIMIT = 120
local TARGETS = {"NorthPanzer", "WestPanzer"}

local destroyed = 0
local ended = false
local exitOpen = false

function objective.getDescription()
    return "DESTROY THE TWO PANZERS"
end

function objective.getShortDescription()
    return "DESTROY THE PANZERS"
end

function objective.getDetails()
    return "\nThey guard the crossroads. Destroy both before the time runs out."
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
        local exit = getObjectByName("Exit")
        addEventListener(exit, "cEventPlayerEnteredZone")
        activateObject(exit)
        exitOpen = true
    end
end

function objective.eventPlayerEnteredZone()
    if exitOpen then
        exitOpen = false
        showLevelEndMenu()
    end
end

function objective.eventObjectiveTimedOut()
    if ended then
        return
    end
    ended = true
    showObjectiveFailed("Out of time")
    showLevelFailedMenu()
end

return objective
