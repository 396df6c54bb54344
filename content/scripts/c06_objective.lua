-- Rail Yard: the supply train pulls out of the yard as the level starts,
-- through the cutting in the east wood, round the east field and back west
-- to the tunnel under the north wood, where it waits for the way through.
-- Only the road round the east wood leads after it. Destroy its wagons
-- before the clock runs out: then it is through and away.

local objectives = require "objectives"

return objectives.convoy{
    description = "STOP THE SUPPLY TRAIN",
    short = "STOP THE TRAIN",
    details = "It is pulling out of the yard for the tunnel in the north wood. Take the road round the east wood, chase it down the line and destroy every wagon before it is through.",
    convoy = "SupplyTrain",
    seconds = 110,
    complete = "The train is stopped",
    escaped = "The train got away",
}
