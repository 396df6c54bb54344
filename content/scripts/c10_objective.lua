-- Big Guns: two big guns and a rocket tower hold the cliff top.

local objectives = require "objectives"

return objectives.destroy{
    description = "SILENCE THE BATTERY",
    short = "SILENCE THE GUNS",
    details = "Two big guns and a rocket tower hold the cliff top. Call the bombers if you can.",
    targets = {"Big Gun West", "Big Gun East", "Rocket Tower"},
    complete = "The battery is silent",
}
