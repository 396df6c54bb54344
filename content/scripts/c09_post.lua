-- The Nest, secondary: the post in the middle of the camp calls the reserve panzer.

local objectives = require "objectives"

return objectives.destroy{
    description = "DESTROY THE COMMAND POST",
    short = "DESTROY THE POST",
    details = "The post in the middle of the camp calls the reserve panzer.",
    targets = {"Command Post"},
    optional = true,
    complete = "The post is silent",
}
