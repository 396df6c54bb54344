-- Cut The Radio: The mast in the compound calls the reserves.

local objective = {}

local TARGETS = {"HQ Radio"}
-- Seconds from the mast's fall until its generator burns out.
local GENERATOR_BURN_SECONDS = 2

local destroyed = 0
local finished = false
local left = false

function objective.getDescription()
    return "CUT THE RADIO"
end

function objective.getShortDescription()
    return "CUT THE RADIO"
end

function objective.getDetails()
    return "\nThe mast in the compound calls the reserves."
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
    setOptionalObjective()
    setSecondaryObjective()
end

function objective.eventObjectDestroyed()
    destroyed = destroyed + 1
    showObjectDestroyed()
    if destroyed < #TARGETS or finished then
        return
    end
    finished = true
    setObjectiveComplete(getObject())
    showObjectiveComplete("The radio is silent")
    -- The mast's generator sputters and burns out behind it.
    local generator = getObjectByName("HQ Generator")
    if generator then
        playSound(generator, "electrical_machine_damage_1", 1, 1, true)
        destroyObject(generator, GENERATOR_BURN_SECONDS)
    end
end

return objective
