-- Convoy Ambush: the road's two barriers. The mill barrier lifts and slides
-- clear as the column sets off; the pass barrier swings open in steps and
-- the pass guard shuts it again once the column is gone or its time is up.

local barriers = {}

local COLUMN_SECONDS = 20

function barriers.eventWorldInitialise()
    runScript("work")
end

function barriers.work()
    local mill = getObjectByName("Mill Barrier")
    local pass = getObjectByName("Pass Barrier")
    local column = getObjectByName("Column")
    waitSeconds(3)
    -- Rates are the share of the move done each second; a new move replaces
    -- the one under way, so each waits for the last to end.
    if mill then
        rotatePropTo(mill, 80, 0.5)
        waitSeconds(2)
        movePropToRel(mill, 0, -96, 0.4)
        waitSeconds(2.5)
        rotatePropToRel(mill, 10, 1)
    end
    if pass then
        rotatePropToRelT(pass, -45, 2)
        waitSeconds(2)
        movePropToRelT(pass, 0, 80, 2)
        local waited = 0
        while waited < COLUMN_SECONDS and column and getConvoyAliveCount(column) > 0 do
            waitSeconds(1)
            waited = waited + 1
        end
        movePropTo(pass, 1280, -64, 0.5)
        waitSeconds(2)
        rotatePropTo(pass, 90, 0.5)
    end
end

return barriers
