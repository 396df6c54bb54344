-- Big Guns: the battery's opening barrage. When the level starts, the big
-- guns and the rocket tower train on the dunes and fire for a few seconds,
-- awake wherever the tank is; then they wait for it to come near.

local barrage = {}

local BATTERY = {"Big Gun West", "Big Gun East", "Rocket Tower"}
local OPEN_AFTER = 2
local FIRE_DELAY = 1
local FIRE_SECONDS = 4

function barrage.eventWorldInitialise()
    runScript("open")
end

function barrage.open()
    waitSeconds(OPEN_AFTER)
    for _, name in ipairs(BATTERY) do
        local tower = getObjectByName(name)
        if tower then
            setAutoActivation(tower, false)
            playGunAnim(tower, "Main")
            fireGuns(tower, FIRE_DELAY, FIRE_SECONDS)
        end
    end
    waitSeconds(FIRE_DELAY + FIRE_SECONDS)
    for _, name in ipairs(BATTERY) do
        local tower = getObjectByName(name)
        if tower then
            setAutoActivation(tower, true)
        end
    end
end

return barrage
