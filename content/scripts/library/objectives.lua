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
-- and a script object's alarm:
--   alarm    once one object is destroyed, another fires its guns
-- Every builder answers a new table of the functions the engine calls by
-- name; the library itself keeps nothing between objectives.
--
-- What a builder reads from its goal:
--   description, short, details   the texts (short and details may be left out)
--   optional                      a secondary objective: not announced, and
--                                 the level goes on when it is done
--   complete                      the text shown when it is done
--   exit                          the name of the level's exit, opened once it
--                                 is done (reach: open from the start)
--   next                          the name of the objective started once it
--                                 is done, in place of an exit or the win
--   goesOn                        a primary objective after which the level
--                                 goes on (an open level's)
--   onStart, onComplete           functions of the level's own, called at the
--                                 start and when the objective is done

local objectives = {}

local function describe(goal)
    local objective = {}
    function objective.getDescription()
        return goal.description
    end
    if goal.short then
        function objective.getShortDescription()
            return goal.short
        end
    end
    if goal.details then
        function objective.getDetails()
            return "\n" .. goal.details -- the pause screen shows it under the title
        end
    end
    return objective
end

-- A primary objective is active and announced from the start (unless
-- unannounced); a secondary one is active, optional and quiet.
local function start(goal, unannounced)
    if goal.optional then
        setOptionalObjective()
        setSecondaryObjective()
    else
        activateObjective()
        if not unannounced then
            showNewObjective()
        end
    end
    if goal.onStart then
        goal.onStart()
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

-- What follows a done objective: a secondary one, or one of an open level,
-- leaves the level going; a primary one starts the next objective when it
-- names one, else opens the exit when the level has one, else wins.
local function finish(objective, goal)
    if goal.optional then
        setObjectiveComplete(getObject())
    end
    showObjectiveComplete(goal.complete)
    if goal.onComplete then
        goal.onComplete()
    end
    if goal.optional or goal.goesOn then
        return
    end
    if goal.next then
        sendEvent(getObjectByName(goal.next), cEventActivateObjective())
    elseif goal.exit then
        objective.openExit()
    else
        showLevelCompleteMenu()
    end
end

-- The clock ran out before the objective was done: it fails, and the level
-- with it.
local function timedOut(text)
    setObjectiveFailed(getObject())
    showObjectiveFailed(text)
    showLevelFailedMenu()
end

-- goal.targets: the names of the objects to destroy; goal.destroyEffect
-- false leaves their destroy effect out; goal.tally false tells the HUD
-- nothing as each one falls. goal.seconds: a time limit, whose end fails the
-- level (goal.late: the failure's text); the HUD announces a timed objective
-- itself when the briefing closes, so it is not shown as new at the start.
function objectives.destroy(goal)
    local objective = describe(goal)
    local destroyed = 0
    local finished = false
    if goal.exit then
        objectives.addExit(objective, goal.exit)
    end

    function objective.getTargetCounts()
        return destroyed, #goal.targets
    end

    function objective.eventWorldInitialise()
        if goal.seconds then
            -- Only a limit set before the activation starts the clock.
            addEventListener(getObject(), "cEventObjectiveTimedOut")
            setObjectiveTimer(goal.seconds)
        end
        for _, name in ipairs(goal.targets) do
            local target = getObjectByName(name)
            if target then
                addObjectiveTarget(target, goal.destroyEffect ~= false)
                addEventListener(target, "cEventObjectDestroyed")
            end
        end
        start(goal, goal.seconds ~= nil)
    end

    function objective.eventObjectDestroyed()
        if finished then
            return
        end
        destroyed = destroyed + 1
        if goal.tally ~= false then
            showObjectDestroyed()
        end
        if destroyed < #goal.targets then
            return
        end
        finished = true
        finish(objective, goal)
    end

    function objective.eventObjectiveTimedOut()
        if finished then
            return
        end
        finished = true
        timedOut(goal.late)
    end

    return objective
end

-- goal.exit: the exit to drive into, open and pointed at from the start;
-- goal.complete: the text shown on arrival.
function objectives.reach(goal)
    local objective = describe(goal)
    objectives.addExit(objective, goal.exit, goal.complete)

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        start(goal)
        objective.openExit(true)
    end

    return objective
end

-- goal.exit: the exit this objective opens, active, current and announced,
-- when another objective sends it cEventActivateObjective; goal.complete:
-- the text shown on arrival.
function objectives.wayOut(goal)
    local objective = describe(goal)
    objectives.addExit(objective, goal.exit, goal.complete)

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

-- goal.seconds: how long to hold out; the objective's clock counts them.
function objectives.hold(goal)
    local objective = describe(goal)
    local held = false
    if goal.exit then
        objectives.addExit(objective, goal.exit)
    end

    function objective.getTargetCounts()
        return 0, 0
    end

    function objective.eventWorldInitialise()
        addEventListener(getObject(), "cEventObjectiveTimedOut")
        setObjectiveTimer(goal.seconds)
        start(goal)
    end

    function objective.eventObjectiveTimedOut()
        if held then
            return
        end
        held = true
        finish(objective, goal)
    end

    return objective
end

-- goal.convoy: the convoy's name. It sets off goal.startAfter seconds after
-- the level starts, or, with goal.startOnActivation, when the objective is
-- sent cEventActivateObjective. goal.seconds: the clock from then on, at
-- whose end it is away (goal.escaped: the failure's text). goal.endAfter:
-- seconds between the last vehicle's end and the level's.
function objectives.convoy(goal)
    local objective = describe(goal)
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
        convoy = getObjectByName(goal.convoy)
        addEventListener(getObject(), "cEventObjectiveTimedOut")
        start(goal)
        if goal.startOnActivation then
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
        if goal.startAfter then
            waitSeconds(goal.startAfter)
        end
        if goal.seconds then
            -- Activated again: the clock set now ticks, and the popup shows it.
            setObjectiveTimer(goal.seconds)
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
        if goal.seconds then
            stopObjectiveTimer(getObject())
        end
        showObjectiveComplete(goal.complete)
        if goal.endAfter then
            waitSeconds(goal.endAfter)
        end
        showLevelCompleteMenu()
    end

    function objective.eventObjectiveTimedOut()
        if ended then
            return
        end
        ended = true
        timedOut(goal.escaped)
    end

    return objective
end

-- goal.seconds: how long the look around takes once the objective is sent
-- cEventActivateObjective (by a sensor's starter); it is active and
-- announced from then on. goal.current: it is the current objective while
-- it runs, so that the HUD points at it. goal.complete: the text shown when
-- it is done. Always optional: the level goes on.
function objectives.scout(goal)
    local objective = describe(goal)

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
        if goal.current then
            setCurrentObjective(getObject())
        end
        waitSeconds(goal.seconds)
        showObjectiveComplete(goal.complete)
        if goal.current then
            setCurrentObjective()
        end
    end

    return objective
end

-- A sensor zone's script. goal.objective: the name of the objective to
-- start, if any; goal.onEnter: what else happens then; goal.onStart: what
-- the level sets up at its start.
function objectives.starter(goal)
    local sensor = {}
    local told = false

    function sensor.eventWorldInitialise()
        addEventListener(getObject(), "cEventPlayerEnteredZone")
        if goal.onStart then
            goal.onStart()
        end
    end

    function sensor.eventPlayerEnteredZone()
        if told then
            return
        end
        told = true
        if goal.objective then
            sendEvent(getObjectByName(goal.objective), cEventActivateObjective())
        end
        if goal.onEnter then
            goal.onEnter()
        end
    end

    return sensor
end

-- A script object's. goal.lost: the name of the object whose destruction
-- raises the alarm; goal.firing: the one that fires its guns then.
function objectives.alarm(goal)
    local alarm = {}

    function alarm.eventWorldInitialise()
        local watched = getObjectByName(goal.lost)
        if watched ~= nil then
            addEventListener(watched, "cEventObjectDestroyed")
        end
    end

    function alarm.eventObjectDestroyed()
        local raiser = getObjectByName(goal.firing)
        if raiser ~= nil then
            fireGuns(raiser)
        end
    end

    return alarm
end

return objectives
