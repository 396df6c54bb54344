-- Rail Yard: the supply train pulls out of the yard as the level starts and
-- runs the main line round the east to the southern cutting, where it waits
-- for the way through. Destroy its wagons before the clock runs out: then it
-- is through and away.

local objectives = require "objectives"

return objectives.convoy{
    description = "STOP THE SUPPLY TRAIN",
    short = "STOP THE TRAIN",
    details = "It is pulling out of the yard. Chase it down the line and destroy every wagon before it is away.",
    convoy = "SupplyTrain",
    seconds = 80,
    complete = "The train is stopped",
    escaped = "The train got away",
}
