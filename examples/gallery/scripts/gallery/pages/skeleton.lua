-- A skeleton puppet: skins swapped and combined, animations played, sampled at a time or slowed, and a
-- marker that follows the head's bone.
local Page = {}

function Page.Build(page, ui)
  local status = ui.Status(page, "dress the wolf and make it howl")
  local stage = ui.Card(page, "A wolf of bones and skins", 0, 210, 500, 380)
  local controls = ui.Card(page, "Skins and animations", 0, -180, 500, 370)
  ui.Place("wolf_puppet", stage, stage, -30, -120, function(puppet)
    local ctrl = puppet:GetComponent(SpineCtrl)
    -- A star that rides on the head's bone.
    local follower = ctrl:GetBoneFollower("head")
    local star = ui.Image(follower.sceneObject, "star", 10, 80, 36, 36)
    star.raycastTarget = false
    local row = 0
    local function Button(name, caption, x, action)
      ui.Button(controls, name, caption, x, 95 - row * 70, 150, 56).onClick:AddListener(function()
        status.text = action()
      end)
    end
    Button("grey", "Grey", -160, function()
      ctrl:CombineSkin({ "grey" })
      return "the grey skin"
    end)
    Button("arctic", "Arctic", 0, function()
      ctrl:CombineSkin({ "arctic" })
      return "the arctic skin"
    end)
    Button("scarf", "Grey + scarf", 160, function()
      ctrl:CombineSkin({ "grey", "scarf" })
      return "two skins combined"
    end)
    row = 1
    Button("idle", "Idle", -160, function()
      ctrl:PlayAnim("idle", true, 0)
      return "idle, looping"
    end)
    Button("howl", "Howl", 0, function()
      ctrl:PlayAnim("howl", false, 0)
      return string.format("howling for %.1f s", ctrl:GetDuration("howl"))
    end)
    Button("hold", "Hold at 0.6 s", 160, function()
      ctrl:Sample("howl", 0.6)
      return "the howl's pose at 0.6 s holds"
    end)
    row = 2
    local slow = false
    Button("speed", "Half speed", -80, function()
      slow = not slow
      ctrl:SetTimeScale(slow and 0.5 or 1)
      return slow and "at half speed" or "at full speed"
    end)
    Button("tint", "Dusk tint", 80, function()
      ctrl:SetColor(Engine.Color(0.7, 0.75, 1, 1))
      return "tinted for the dusk"
    end)
    ctrl:CombineSkin({ "grey", "scarf" })
  end)
  ui.Caption(stage, "the star rides on the head bone", 0, -172, 400)
end

return Page
