-- Hold the Line: scouts slipped through the line in the night and hide at
-- the farm up the road. Knocking out their truck and the radio mast they
-- report by (a rifleman guards them) completes the objective and sends the
-- tank to close the gap in the line at the north gate.

local objective = {}

local TARGETS = {"RadioMast", "ScoutTruck"}

local destroyed = 0
local done = false

function objective.getDescription()
    return "KNOCK OUT THE SCOUTS"
end

function objective.getDetails()
    return "\nTheir truck and radio mast are at the farm up the road; a rifleman guards them. " ..
        "Drive up, aim with the pointer and hold fire on each. " ..
        "The arrow by your health bar points to the nearest."
end

function objective.getTargetCounts()
    return destroyed, #TARGETS
end

function objective.eventWorldInitialise()
    for _, name in ipairs(TARGETS) do
        local target = getObjectByName(name)
        if target then
            addObjectiveTarget(target)
            addEventListener(target, "cEventObjectDestroyed")
        end
    end
    activateObjective()
    showNewObjective()
end

function objective.eventObjectDestroyed()
    if done then
        return
    end
    destroyed = destroyed + 1
    if destroyed >= #TARGETS then
        done = true
        showObjectiveComplete("The scouts are down")
        sendEvent(getObjectByName("CloseTheGap"), cEventActivateObjective())
    end
end

return objective
