-- Convoy Ambush: the road's two barriers. The mill barrier lifts and slides
-- clear as the column sets off; the pass barrier swings open in steps and
-- closes again behind the column's time.

local barriers = {}

function barriers.eventWorldInitialise()
    runScript("work")
end

function barriers.work()
    local mill = getObjectByName("Mill Barrier")
    local pass = getObjectByName("Pass Barrier")
    waitSeconds(3)
    if mill then
        rotatePropTo(mill, 80, 60)
        movePropToRel(mill, 0, -96, 64)
        waitSeconds(2)
        rotatePropToRel(mill, 10, 30)
    end
    if pass then
        rotatePropToRelT(pass, -45, 2)
        waitSeconds(2)
        movePropToRelT(pass, 0, 80, 2)
        waitSeconds(20)
        movePropTo(pass, 1280, -64, 40)
        rotatePropTo(pass, 90, 45)
    end
end

return barriers
