-- Farm Track, secondary: the armed supply truck on its run between the farm
-- and the road.

local objective = {}

local done = false

function objective.getDescription()
    return "DESTROY THE SUPPLY TRUCK"
end

function objective.getShortDescription()
    return "DESTROY THE TRUCK"
end

function objective.getDetails()
    return "\nAn armed truck runs supplies between the farm and the road. Mind its machine gun."
end

function objective.getTargetCounts()
    if done then
        return 1, 1
    end
    return 0, 1
end

function objective.eventWorldInitialise()
    local truck = getObjectByName("SupplyTruck")
    if truck then
        addObjectiveTarget(truck, true)
        addEventListener(truck, "cEventObjectDestroyed")
    end
    setOptionalObjective()
    setSecondaryObjective()
end

function objective.eventObjectDestroyed()
    if done then
        return
    end
    done = true
    showObjectDestroyed()
    setObjectiveComplete(getObject())
    showObjectiveComplete("The truck is burning")
end

return objective
