-- Take The Headquarters: The command bunker and the fuel depot stand behind the river; only a bomb cracks the bunker.

local objective = {}

local TARGETS = {"HQ Bunker", "HQ Depot"}

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "TAKE THE HEADQUARTERS"
end

function objective.getShortDescription()
    return "DESTROY THE HQ"
end

function objective.getDetails()
    return "\nThe command bunker and the fuel depot stand behind the river. Shells glance off the bunker's dome: only a bomb cracks it. Take the bombs by the road before the bridge and drag one from your drop-slot bar onto the bunker. Sappers watch the bridge."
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
    showObjectiveComplete("The headquarters has fallen")
    showLevelCompleteMenu()
end

return objective
