-- The objectives' skeletons that the level scripts share. A level's
-- objective script requires this library and returns what one of its
-- builders makes of the level's own texts, names and hooks:
--   destroy  destroy these named targets, then open the exit or win
--   reach    drive into the exit
--   way out  an objective of its own that opens the exit when another one
--            sends it cEventActivateObjective
--   hold     hold out until the clock runs out, then open the exit or win
--   convoy   destroy every vehicle of a convoy before it gets away
--   scout    an optional objective of its own: when another one sends it
--            cEventActivateObjective, look around a while, then it is done
-- and the sensor zones' script that starts an objective:
--   starter  the first time the tank drives in, send the objective named
--            cEventActivateObjective
-- Every builder answers a new table of the functions the engine calls by
-- name; the library itself keeps nothing between objectives.
--
-- What a builder reads from its spec:
--   description, short, details   the texts (short and details may be left out)
--   optional                      a secondary objective: not announced, and
--                                 the level goes on when it is done
--   complete                      the text shown when it is done
--   exit                          the name of the level's exit, opened once it
--                                 is done (reach: open from the start)
--   onStart, onComplete           functions of the level's own, called at the
--                                 start and when the objective is done

local objectives = {}

local function describe(spec)
    local objective = {}
    function objective.getDescription()
        return spec.description
    end
    if spec.short then
        function objective.getShortDescription()
            return spec.short
        end
    end
    if spec.details then
        function objective.getDetails()
            return "\n" .. spec.details -- the pause screen shows it under the title
        end
    end
    return objective
end

-- A primary objective is active and announced from the start; a secondary
-- one is active, optional and quiet.
local function start(spec)
    if spec.optional then
        setOptionalObjective()
        setSecondaryObjective()
    else
        activateObjective()
        showNewObjective()
    end
    if spec.onStart then
        spec.onStart()
    end
end

-- The exit step of an objective table. Its openExit enables the exit named,
-- makes the calling objective current with the exit as its one live target,
-- so that the HUD's compass and the pause map point there, and (unless told
-- to be quiet) shows the extraction banner. Driving into the open exit shows
-- the arrival text, if any, and ends the level won.
function objectives.addExit(objective, exitName, arrival)
    local open = false
    local left = false

    function objective.openExit(quiet)
        if open then
            return
        end
        open = true
        local exit = getObjectByName(exitName)
        if exit then
            addEventListener(exit, "cEventPlayerEnteredZone")
            activateObject(exit)
            addObjectiveTarget(exit, false)
        end
        setCurrentObjective(getObject())
        if not quiet then
            showExtractionObjective()
        end
    end

    function objective.eventPlayerEnteredZone()
        if not open or left then
            return
        end
        left = true
        if arrival then
            showObjectiveComplete(arrival)
        end
        showLevelEndMenu()
    end
end

-- What follows a done objective: a secondary one leaves the level going,
-- a primary one opens the exit when the level has one, else wins.
local function finish(objective, spec)
    if spec.optional then
        setObjectiveComplete(getObject())
    end
    showObjectiveComplete(spec.complete)
    if spec.onComplete then
        spec.onComplete()
    end
    if spec.optional then
        return
    end
    if spec.exit then
        objective.openExit()
    else
        showLevelCompleteMenu()
    end
end

-- spec.targets: the names of the objects to destroy; spec.destroyEffect
-- false leaves their destroy effect out.
function objectives.destroy(spec)
    local objective = describe(spec)
    local destroyed = 0
    local finished = false
    if spec.exit then
        objectives.addExit(objective, spec.exit)
    end

    function objective.getTargetCounts()
        return destroyed, #spec.targets
    end

    function objective.eventWorldInitialise()
        for _, name in ipairs(spec.targets) do
            local target = getObjectByName(name)
            if target then
                addObjectiveTarget(target, spec.destroyEffect ~= false)
                addEventListener(target, "cEventObjectDestroyed")
            end
        end
        start(spec)
    end

    function objective.eventObjectDestroyed()
        if finished then
            return
        end
        destroyed = destroyed + 1
        showObjectDestroyed()
        if destroyed < #spec.targets then
            return
        end
        finished = true
        finish(objective, spec)
    end

    return objective
end

-- spec.exit: the exit to drive into, open and pointed at from the start;
-- spec.complete: the text shown on arrival.
function objectives.reach(spec)
    local objective = describe(spec)
    objectives.addExit(objective, spec.exit, spec.complete)

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        start(spec)
        objective.openExit(true)
    end

    return objective
end

-- spec.exit: the exit this objective opens, active, current and announced,
-- when another objective sends it cEventActivateObjective; spec.complete:
-- the text shown on arrival.
function objectives.wayOut(spec)
    local objective = describe(spec)
    objectives.addExit(objective, spec.exit, spec.complete)

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        addEventListener(getObject(), "cEventActivateObjective")
    end

    function objective.eventActivateObjective()
        activateObjective()
        objective.openExit()
    end

    return objective
end

-- spec.seconds: how long to hold out; the objective's clock counts them.
function objectives.hold(spec)
    local objective = describe(spec)
    local held = false
    if spec.exit then
        objectives.addExit(objective, spec.exit)
    end

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        addEventListener(getObject(), "cEventObjectiveTimedOut")
        setObjectiveTimer(spec.seconds)
        start(spec)
    end

    function objective.eventObjectiveTimedOut()
        if held then
            return
        end
        held = true
        finish(objective, spec)
    end

    return objective
end

-- spec.convoy: the convoy's name. It sets off spec.startAfter seconds after
-- the level starts, or, with spec.startOnActivation, when the objective is
-- sent cEventActivateObjective. spec.seconds: the clock from then on, at
-- whose end it is away (spec.escaped: the failure's text). spec.endAfter:
-- seconds between the last vehicle's end and the level's.
function objectives.convoy(spec)
    local objective = describe(spec)
    local convoy = nil
    local started = false
    local ended = false

    function objective.getTargetCounts()
        if not convoy then
            return 0, 0
        end
        return getConvoyDeadCount(convoy), getConvoyInitialCount(convoy)
    end

    function objective.eventWorldInitialise()
        convoy = getObjectByName(spec.convoy)
        addEventListener(getObject(), "cEventObjectiveTimedOut")
        start(spec)
        if spec.startOnActivation then
            addEventListener(getObject(), "cEventActivateObjective")
        else
            runScript("chase")
        end
    end

    function objective.eventActivateObjective()
        if not started then
            runScript("chase")
        end
    end

    function objective.chase()
        started = true
        if spec.startAfter then
            waitSeconds(spec.startAfter)
        end
        if spec.seconds then
            -- Activated again: the clock set now ticks, and the popup shows it.
            setObjectiveTimer(spec.seconds)
            activateObjective()
            showNewObjective()
        end
        activateConvoy(convoy)
        addObjectiveTarget(convoy, false)
        while not ended and getConvoyAliveCount(convoy) > 0 do
            waitSeconds(1)
        end
        if ended then
            return
        end
        ended = true
        if spec.seconds then
            stopObjectiveTimer(getObject())
        end
        showObjectiveComplete(spec.complete)
        if spec.endAfter then
            waitSeconds(spec.endAfter)
        end
        showLevelCompleteMenu()
    end

    function objective.eventObjectiveTimedOut()
        if ended then
            return
        end
        ended = true
        setObjectiveFailed(getObject())
        showObjectiveFailed(spec.escaped)
        showLevelFailedMenu()
    end

    return objective
end

-- spec.seconds: how long the look around takes once the objective is sent
-- cEventActivateObjective (by a sensor's starter); it is active and
-- announced from then on. spec.current: it is the current objective while
-- it runs, so that the HUD points at it. spec.complete: the text shown when
-- it is done. Always optional: the level goes on.
function objectives.scout(spec)
    local objective = describe(spec)

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        setOptionalObjective()
        addEventListener(getObject(), "cEventActivateObjective")
    end

    function objective.eventActivateObjective()
        runScript("scout")
    end

    function objective.scout()
        activateObjective()
        showNewObjective()
        if spec.current then
            setCurrentObjective(getObject())
        end
        waitSeconds(spec.seconds)
        showObjectiveComplete(spec.complete)
        if spec.current then
            setCurrentObjective()
        end
    end

    return objective
end

-- A sensor zone's script. spec.objective: the name of the objective to
-- start; spec.onEnter: what else happens then; spec.onStart: what the level
-- sets up at its start.
function objectives.starter(spec)
    local sensor = {}
    local told = false

    function sensor.eventWorldInitialise()
        addEventListener(getObject(), "cEventPlayerEnteredZone")
        if spec.onStart then
            spec.onStart()
        end
    end

    function sensor.eventPlayerEnteredZone()
        if told then
            return
        end
        told = true
        sendEvent(getObjectByName(spec.objective), cEventActivateObjective())
        if spec.onEnter then
            spec.onEnter()
        end
    end

    return sensor
end

return objectives
