-- The Crossroads, the way out: once the panzers are down the north road
-- opens; its end becomes the objective the arrow points to, and driving into
-- it wins the level.

local objective = {}

local open = false

function objective.getDescription()
    return "TAKE THE NORTH ROAD OUT"
end

function objective.getShortDescription()
    return "TAKE THE NORTH ROAD"
end

function objective.getDetails()
    return "\nDrive up the north road into the glowing circle; the arrow by your health bar points the way."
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
    local exit = getObjectByName("Exit")
    addEventListener(exit, "cEventPlayerEnteredZone")
    activateObject(exit)
    addObjectiveTarget(exit, false)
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
