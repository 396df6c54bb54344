-- Hold the Line, the way out: once the scouts are down the gate in the line
-- opens; it becomes the objective the arrow points to, and driving into it
-- wins the level.

local objective = {}

local open = false

function objective.getDescription()
    return "CLOSE THE GAP IN THE LINE"
end

function objective.getShortDescription()
    return "CLOSE THE GAP"
end

function objective.getDetails()
    return "\nDrive north up the road into the glowing circle at the gate; the arrow by your health bar points the way."
end

function objective.getTargetCounts()
    return 0, 0
end

function objective.eventWorldInitialise()
    addEventListener(getObject(), "cEventActivateObjective")
end

function objective.eventActivateObjective()
    if open then
        return
    end
    open = true
    local gate = getObjectByName("Gate")
    addEventListener(gate, "cEventPlayerEnteredZone")
    activateObject(gate)
    addObjectiveTarget(gate, false)
    activateObjective()
    setCurrentObjective()
    showExtractionObjective()
end

function objective.eventPlayerEnteredZone()
    if not open then
        return
    end
    open = false
    showLevelEndMenu()
end

return objective
