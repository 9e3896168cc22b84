-- The first module that the Lua host runs. It puts the framework's UI root up and opens the panel.
local ui = require("ui")

ui.Root()
ui.Panel("hello_panel", function(mediator)
  local howls = 0
  mediator:Get("Button").onClick:AddListener(function()
    howls = howls + 1
    mediator:Get("Greeting").text = string.rep("Awoo! ", math.min(howls, 3))
    print("hello: howled " .. howls .. " times")
  end)
end)
