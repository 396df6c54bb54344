-- Rail Yard: the yard gate. The first time the tank drives through, the
-- alarm goes: the train leaves and the shunted wagon starts to roll. Until
-- then the wagon stands still.

local objectives = require "objectives"

local function wagonRolls(on)
    local wagon = getObjectByName("ShuntWagon")
    if wagon then
        enableAI(wagon, on)
    end
end

return objectives.starter{
    objective = "StopTheTrain",
    onStart = function()
        wagonRolls(false)
    end,
    onEnter = function()
        wagonRolls(true)
    end,
}
