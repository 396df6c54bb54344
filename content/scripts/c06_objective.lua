-- Rail Yard: the supply train leaves when the tank reaches the yard gate
-- (the gate's sensor activates this objective again). Destroy its wagons
-- before the clock runs out.

local objectives = require "objectives"

return objectives.convoy{
    description = "STOP THE SUPPLY TRAIN",
    short = "STOP THE TRAIN",
    details = "It leaves when you reach the yard. Destroy every wagon before it is away.",
    convoy = "SupplyTrain",
    startOnActivation = true,
    seconds = 150,
    complete = "The train is stopped",
    escaped = "The train got away",
}
