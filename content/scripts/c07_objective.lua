-- Hold the Village: hold out for two minutes until relief comes. When the
-- clock runs out the road south is the way out.

local objectives = require "objectives"

return objectives.hold{
    description = "HOLD OUT UNTIL RELIEF",
    short = "HOLD OUT",
    details = "Relief comes in two minutes: stay in the fight until then. Commandos drop in, a fighter strafes the square and the barracks keeps sending men. Then leave by the road south.",
    seconds = 120,
    complete = "The village is held",
    exit = "Exit",
}
