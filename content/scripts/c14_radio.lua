-- Final Assault, secondary: the mast in the compound calls the reserves.
-- When it falls, its generator sputters and burns out behind it.

local objectives = require "objectives"

-- Seconds from the mast's fall until its generator burns out.
local GENERATOR_BURN_SECONDS = 2

return objectives.destroy{
    description = "CUT THE RADIO",
    details = "The mast in the compound calls the reserves.",
    targets = {"HQ Radio"},
    optional = true,
    complete = "The radio is silent",
    onComplete = function()
        local generator = getObjectByName("HQ Generator")
        if generator then
            playSound(generator, "electrical_machine_damage_1", 1, 1, true)
            destroyObject(generator, GENERATOR_BURN_SECONDS)
        end
    end,
}
