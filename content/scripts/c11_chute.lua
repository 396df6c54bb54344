-- Flame Valley: the chute under the mine store rolls a mine down the track
-- every few seconds for as long as the store stands.

local chute = {}

local INTERVAL = 6
local SPEED = 4

local storeStanding = true

function chute.eventWorldInitialise()
    local store = getObjectByName("Mine Store")
    if store then
        addEventListener(store, "cEventObjectDestroyed")
    end
    runScript("roll")
end

function chute.eventObjectDestroyed()
    storeStanding = false
end

-- The first mine comes down as the tank sets out.
function chute.roll()
    while storeStanding do
        spawnRollingBomb(0, -480, 0, SPEED)
        waitSeconds(INTERVAL)
    end
end

return chute
