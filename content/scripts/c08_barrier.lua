-- Silent Woods: the barrier on the road north. When the tank comes up to it
-- the pole swings up and slides aside to the east, with the lock's clack.

local barrier = {}

local open = false

function barrier.eventWorldInitialise()
    addEventListener(getObjectByName("Barrier Approach"), "cEventPlayerEnteredZone")
end

function barrier.eventPlayerEnteredZone()
    if open then
        return
    end
    open = true
    runScript("swing")
end

function barrier.swing()
    local pole = getObject()
    playSound(pole, "door_unlock_1", 1, 1, true)
    rotatePropToT(pole, 0, 1.5)
    waitSeconds(1.5)
    movePropToT(pole, 912, -320, 1)
end

return barrier
