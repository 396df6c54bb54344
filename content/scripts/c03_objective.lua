-- Farm Track: drive up the road to the gate in the north-east; entering it
-- wins the level.

local objective = {}

local reached = false

function objective.getDescription()
    return "REACH THE FARM GATE"
end

function objective.getShortDescription()
    return "REACH THE GATE"
end

function objective.getDetails()
    return "\nFollow the road north-east past the farm. The gate is in the far corner."
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    local gate = getObjectByName("FarmGate")
    addEventListener(gate, "cEventPlayerEnteredZone")
    activateObject(gate)
    activateObjective()
    showNewObjective()
end

function objective.eventPlayerEnteredZone()
    if reached then
        return
    end
    reached = true
    showObjectiveComplete("Through the gate")
    showLevelCompleteMenu()
end

return objective
