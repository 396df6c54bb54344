-- Rail Yard: the yard gate. The first time the tank drives through, the
-- alarm goes and the shunted wagon on the siding starts to roll. Until
-- then the wagon stands still. The supply train is already under way.

local objectives = require "objectives"

local function wagonRolls(on)
    local wagon = getObjectByName("ShuntWagon")
    if wagon then
        enableAI(wagon, on)
    end
end

return objectives.starter{
    onStart = function()
        wagonRolls(false)
    end,
    onEnter = function()
        wagonRolls(true)
    end,
}
