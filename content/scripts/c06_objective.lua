-- Rail Yard: the supply train leaves when the tank reaches the yard gate.
-- Destroy its wagons before the clock runs out.

local objective = {}

local TIME_LIMIT = 150

local convoy = nil
local ended = false

function objective.getDescription()
    return "STOP THE SUPPLY TRAIN"
end

function objective.getShortDescription()
    return "STOP THE TRAIN"
end

function objective.getDetails()
    return "\nIt leaves when you reach the yard. Destroy every wagon before it is away."
end

function objective.getTargetCounts()
    if not convoy then
        return 0, 0
    end
    return getConvoyDeadCount(convoy), getConvoyInitialCount(convoy)
end

function objective.eventWorldInitialise()
    convoy = getObjectByName("SupplyTrain")
    addEventListener(getObject(), "cEventActivateObjective")
    addEventListener(getObject(), "cEventObjectiveTimedOut")
end

function objective.eventActivateObjective()
    runScript("chase")
end

function objective.chase()
    setObjectiveTimer(TIME_LIMIT)
    activateObjective()
    showNewObjective()
    activateConvoy(convoy)
    addObjectiveTarget(convoy, false)
    while not ended and getConvoyAliveCount(convoy) > 0 do
        waitSeconds(1)
    end
    if ended then
        return
    end
    ended = true
    stopObjectiveTimer(getObject())
    showObjectiveComplete("The train is stopped")
    showLevelCompleteMenu()
end

function objective.eventObjectiveTimedOut()
    if ended then
        return
    end
    ended = true
    setObjectiveFailed(getObject())
    showObjectiveFailed("The train got away")
    showLevelFailedMenu()
end

return objective
