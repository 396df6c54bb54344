-- Final Assault: the sappers on the north bank. A tank on the bridge deck
-- fires their charge a moment later, and the mines laid round it by the
-- road beyond go up with it.

local sensor = {}

local FUSE_SECONDS = 1

local fired = false

function sensor.eventWorldInitialise()
    addEventListener(getObject(), "cEventPlayerEnteredZone")
end

function sensor.eventPlayerEnteredZone()
    if fired then
        return
    end
    fired = true
    local charge = getObjectByName("Verge Charge")
    if charge then
        -- Awake, so that the fuse burns wherever the tank is.
        setAutoActivation(charge, false)
        destroyObject(charge, FUSE_SECONDS)
    end
end

return sensor
