-- Big Guns: the battery's opening barrage. When the level starts, the big
-- guns train on the dunes and fire for a few seconds.

local barrage = {}

function barrage.eventWorldInitialise()
    runScript("open")
end

function barrage.open()
    waitSeconds(2)
    for _, name in ipairs({"Big Gun West", "Big Gun East"}) do
        local tower = getObjectByName(name)
        if tower then
            playGunAnim(tower, "Main")
            fireGuns(tower, 1, 4)
        end
    end
end

return barrage
