-- The sound service: music that cross-fades between two tunes over two seconds, fades out to a pause and
-- back in, and comes back to where a tune was left; effects at the user's volumes.
local Page = {}

function Page.Build(page, ui)
  local status = ui.Status(page, "pick a tune: the other fades out as it fades in")
  local card = ui.Card(page, "Music", 0, 230, 500, 340)
  local playing = ui.Label(card, "silence", 0, 100, 400, 36, 22, ui.colors.amber)
  local bars = {}
  local names = {}
  for index = 1, 2 do
    local y = 50 - (index - 1) * 40
    names[index] = ui.Caption(card, "", -170, y, 120)
    local track = ui.Image(card, "panel", 60, y, 300, 18)
    track.type = Engine.ImageType.Sliced
    track.color = ui.colors.ink
    local fill = ui.Image(track, "panel", 0, 0, 300, 18)
    fill.type = Engine.ImageType.Filled
    fill.fillMethod = Engine.FillMethod.Horizontal
    fill.color = ui.colors.moss
    bars[index] = fill
  end
  local day = ui.Button(card, "day", "Day tune", -120, -40, 200, 56)
  local night = ui.Button(card, "night", "Night tune", 120, -40, 200, 56)
  local pause = ui.Button(card, "pause", "Pause", -120, -110, 200, 56)
  local resume = ui.Button(card, "resume", "Resume", 120, -110, 200, 56)

  local volumes = ui.Card(page, "Volumes", 0, -110, 500, 300)
  local lines = {}
  local function Volume(name, y, get, set)
    ui.Caption(volumes, name, -170, y, 140)
    local shown = ui.Label(volumes, "", 40, y, 100, 30, 18, ui.colors.paper)
    ui.Button(volumes, name .. "_down", "-", 130, y, 56, 44).onClick:AddListener(function()
      set(math.max(0, get() - 0.25))
    end)
    ui.Button(volumes, name .. "_up", "+", 200, y, 56, 44).onClick:AddListener(function()
      set(math.min(1, get() + 0.25))
    end)
    lines[#lines + 1] = function() shown.text = string.format("%.2f", get()) end
  end
  local beep = ui.Button(volumes, "effect", "Play an effect", 0, -100, 240, 52)

  ui.Audio(page, function(audio)
    local function Play(name, label)
      return function()
        audio:PlayMusicAutoKeepTime(name)
        playing.text = label
        status.text = "cross-fading to the " .. label .. " for 2 s"
      end
    end
    day.onClick:AddListener(Play("theme_day", "day tune"))
    night.onClick:AddListener(Play("theme_night", "night tune"))
    pause.onClick:AddListener(function()
      audio:PauseMusic()
      status.text = "fading out; the tune goes on, silent"
    end)
    resume.onClick:AddListener(function()
      audio:RestartMusic()
      status.text = "fading back in"
    end)
    Volume("music", 80, function() return audio.soundVolume end, function(v) audio.soundVolume = v end)
    Volume("effects", 25, function() return audio.effectVolume end, function(v) audio.effectVolume = v end)
    Volume("both", -30, function() return audio.rateVolume end, function(v) audio.rateVolume = v end)
    beep.onClick:AddListener(function() audio:PlayEffect("open", 1) end)
    Play("theme_day", "day tune")()
    ui.EveryFrame(playing, function()
      for _, line in ipairs(lines) do line() end
      local time = audio:GetMusicCurrentTime()
      if time > 0 then
        playing.text = playing.text:gsub(" at .*", "") .. string.format(" at %.1f s", time)
      end
    end)
  end)
  -- How loud each of the two music sources is as the fades move: the manager's third and fourth.
  ui.EveryFrame(card, function()
    local audio = AudioManager.instance
    if not audio or not Engine.IsAlive(audio) then return end
    local sources = audio.sceneObject:GetComponents(Engine.AudioSource)
    for index = 1, 2 do
      local source = sources[index + 2]
      local clip = source and source.clip
      names[index].text = clip and clip.name:gsub("theme_", "") .. " tune" or "-"
      bars[index].fillAmount = source and source.isPlaying and source.volume or 0
    end
  end)
end

return Page
