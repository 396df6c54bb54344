-- The Nest: the command post. Its generator hums while it stands; the rubble
-- of the shelled barn is made solid; and the reserve panzer is kept awake
-- wherever the tank is. When the post falls the hum stops.

local post = {}

local CHECK_SECONDS = 1

function post.eventWorldInitialise()
    setBuildingCollision(getObjectByName("Ruined Barn"))
    playSoundLooping(getObjectByName("Post Generator"), "electrical_machine_1", 0.7, 1, false)
    runScript("watch")
end

function post.watch()
    -- The reserve no longer waits to be seen: it is awake from the start.
    local reserve = getObjectByName("ReservePanzer")
    if reserve then
        setAutoActivation(reserve, false)
    end
    while isBuildingAlive() do
        waitSeconds(CHECK_SECONDS)
    end
    local generator = getObjectByName("Post Generator")
    if generator then
        playSoundLooping(generator, "", 0, 0, false)
    end
end

return post
