-- A film decoded as it plays, shown on a raw image and driven through the script facade.
local Page = {}

local function Button(ui, parent, text, x, y, onClick)
  local back = ui.Image(parent, "panel", x, y, 150, 58)
  back.type = Engine.ImageType.Sliced
  back.color = ui.colors.paper
  back.sceneObject:AddComponent(Engine.Button).onClick:AddListener(onClick)
  return ui.Label(back, text, 0, 0, 140, 50, 20)
end

function Page.Build(page, ui)
  local card = ui.Card(page, "A film, decoded as it plays", 0, 70, 500, 560)
  local screen = ui.Node("screen", card, 0, -18, 352, 440)
  local raw = screen:AddComponent(TRawImage)
  raw.color = Engine.Color(1, 1, 1, 0)  -- Hidden until the first picture is in.
  local player = screen:AddComponent(Engine.VideoPlayer)
  player.targetRawImage = raw
  local media = screen:AddComponent(MediaPlayerLuaInterface)
  media.ctrl = player

  local status = ui.Label(page, "", 0, -245, 500, 34, 18, ui.colors.paper)
  local ended = ui.Label(page, "The film has not ended yet", 0, -280, 500, 34, 18, ui.colors.amber)
  local ends, started = 0, 0

  local function Play()
    started = Engine.Time.unscaledTime
    media:Play(function()
      ends = ends + 1
      ended.text = string.format("Ended after %.1f s (%d so far)", Engine.Time.unscaledTime - started, ends)
      started = Engine.Time.unscaledTime
    end)
  end
  local pause = Button(ui, page, "Pause", -170, -345, function()
    if player.isPlaying then player:Pause() else Play() end
  end)
  local loop
  loop = Button(ui, page, "Loop: off", 0, -345, function()
    player.isLooping = not player.isLooping
    loop.text = player.isLooping and "Loop: on" or "Loop: off"
  end)
  Button(ui, page, "From the start", 170, -345, function()
    player:Stop()
    Play()
  end)

  local names = { [Engine.VideoState.NotReady] = "not ready", [Engine.VideoState.Ready] = "ready",
    [Engine.VideoState.Playing] = "playing", [Engine.VideoState.Paused] = "paused", [Engine.VideoState.Ended] = "ended" }
  ui.EveryFrame(page, function()
    status.text = string.format("%s, picture %d at %.2f s, %d x %d", names[player.state], math.max(player.frame, 0),
      player.time, player.width, player.height)
    pause.text = player.isPlaying and "Pause" or "Play"
    if player.texture and raw.texture then raw.color = ui.colors.white end
  end)

  ui.Load("wolf_run", function(clip)
    if Engine.IsAlive(player) then
      player.clip = clip
      Play()  -- Before the film is read: it starts once the player is ready.
    end
  end)
end

return Page
