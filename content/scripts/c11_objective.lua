-- Flame Valley: the flame towers must go before the head of the valley can
-- be reached; then drive up to the mine store's yard.

local objective = {}

local TARGETS = {"Flame Tower West", "Flame Tower East"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "BURN THROUGH THE VALLEY"
end

function objective.getShortDescription()
    return "DESTROY THE FLAME TOWERS"
end

function objective.getDetails()
    return "\nTwo flame towers close the track. Keep your distance and shell them; then drive to the head of the valley."
end

function objective.getTargetCounts()
    return destroyed, #TARGETS
end

function objective.eventWorldInitialise()
    for _, name in ipairs(TARGETS) do
        local target = getObjectByName(name)
        if target then
            addObjectiveTarget(target, true)
            addEventListener(target, "cEventObjectDestroyed")
        end
    end
    local deserter = getObjectByName("Deserter")
    if deserter then
        removeAI(deserter)
    end
    activateObjective()
    showNewObjective()
end

function objective.eventObjectDestroyed()
    destroyed = destroyed + 1
    showObjectDestroyed()
    if destroyed < #TARGETS or finished then
        return
    end
    finished = true
    showObjectiveComplete("The track is open")
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
    showExtractionObjective()
end

function objective.eventPlayerEnteredZone()
    if finished and not left then
        left = true
        showLevelEndMenu()
    end
end

return objective
