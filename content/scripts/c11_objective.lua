-- Flame Valley: the flame towers must go before the head of the valley can
-- be reached; then drive up to the mine store's yard. The deserter in the
-- valley stands still.

local objectives = require "objectives"

return objectives.destroy{
    description = "BURN THROUGH THE VALLEY",
    short = "DESTROY THE FLAME TOWERS",
    details = "Two flame towers close the track. Keep your distance and shell them; then drive to the head of the valley.",
    targets = {"Flame Tower West", "Flame Tower East"},
    complete = "The track is open",
    exit = "Exit",
    onStart = function()
        local deserter = getObjectByName("Deserter")
        if deserter then
            removeAI(deserter)
        end
    end,
}
