-- A first-time player, run with the game: it looks at the screen's objects to see where to tap, and
-- plays with one finger alone. From the title it goes into the den, wins the forest hunt, comes back
-- and opens the stealth hunt. Each step is printed; a step that does not come in time ends the game
-- with exit code 3.
--
-- It counts time in frames of the game's own clock, which the pause menu stops.

local Phase = Engine.TouchPhase
local kFps = 60
local kForestTarget = 5  -- Deer, as the den's level select says.

local function Say(text) print("player: " .. text) end

local function Touch(phase, at) Engine.Input.PostTouch(0, phase, at) end

local function Frames(count)
  for _ = 1, count do Engine.Wait(0) end
end

-- Waits until `test` answers something, and answers that.
local function Await(what, seconds, test)
  for _ = 1, seconds * kFps / 6 do
    local found = test()
    if found then return found end
    Frames(6)
  end
  Say("sees no " .. what .. " after " .. seconds .. " s")
  Engine.Quit(3)
  Frames(kFps)
end

-- An object on the screen at its full size: a panel's open animation has finished.
local function Shown(name)
  local object = Engine.SceneObject.Find(name)
  if not object or not object.activeInHierarchy then return nil end
  local top = object.transform
  while top.parent do top = top.parent end
  if object.transform.lossyScale.x < 0.999 * top.lossyScale.x then return nil end
  return object
end

-- A point of a UI object, in screen pixels: `across` and `up` are fractions of its rectangle, the middle
-- when left out.
local function Middle(object, across, up)
  local rect = object.transform.rect
  local at = object.transform:TransformPoint(Engine.Vector3(rect.x + rect.width * (across or 0.5),
    rect.y + rect.height * (up or 0.5), 0))
  return Engine.Vector2(at.x, at.y)
end

-- Taps `name` once it has settled, as a player who has read it would.
local function Tap(name, seconds)
  local button = Await(name, seconds or 30, function() return Shown(name) end)
  Frames(kFps / 2)
  local at = Middle(button)
  Say(string.format("taps %s at %d, %d", name, math.floor(at.x), math.floor(at.y)))
  Touch(Phase.Began, at)
  Frames(6)
  Touch(Phase.Ended, at)
  Frames(6)
end

local function Scene() return Engine.SceneManager.activeScene end

-- The food counter, which rises by one for each kill.
local function Food()
  local counter = Engine.SceneObject.Find("ResTxt")
  local label = counter and counter:GetComponentInChildren(Engine.Text)
  return label and tonumber(label.text)
end

-- The stick direction that heads the leader for a world point, given the camera rig's yaw.
local function StickToward(rigYaw, from, to)
  local yaw = math.deg(math.atan2(to.x - from.x, to.z - from.z))
  local a = math.rad(yaw - 90 - rigYaw)
  return math.cos(a), -math.sin(a)
end

local function Distance(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.z - b.z) ^ 2) end

-- What the player sees of the hunt, from the scene's objects alone: the gameplay's classes are hidden
-- from scripts. The leader is "Wolf"; its pack are the shown copies of "Wolf2"; the deer are the herd's.
local function Leader() return Engine.SceneObject.Find("Wolf") end

local function FirstFollower()
  local templates = Engine.SceneObject.Find("Templates")
  if not templates then return nil end
  local holder = templates.transform
  for i = 0, holder.childCount - 1 do
    local wolf = holder:GetChild(i).sceneObject
    if wolf.activeInHierarchy and wolf.name == "Wolf2(Clone)" then return wolf end
  end
  return nil
end

-- The deer nearest to `at` that still stands (a fallen one plays its death until it comes back) and is
-- not in `avoided`.
local function NearestDeer(at, avoided)
  local herd = Engine.SceneObject.Find("Herd")
  if not herd then return nil end
  local nearest, best = nil, math.huge
  for i = 0, herd.transform.childCount - 1 do
    local deer = herd.transform:GetChild(i).sceneObject
    local body = deer:GetComponentInChildren(Engine.Animator)
    local fallen = body and body:GetCurrentAnimatorStateInfo(0).name == "Death"
    if deer.activeInHierarchy and not fallen and not avoided[deer] then
      local d = Distance(deer.transform.position, at)
      if d < best then nearest, best = deer, d end
    end
  end
  return nearest
end

-- The hunt, with a finger held low on the stick: it steers so that the follower's place in the line
-- runs over the nearest deer. When the leader is caught on a tree, a rock or the edge of the land, it
-- turns aside for a moment and chases another deer for a while.
-- Answers the seconds that it took.
local function Hunt(kills)
  local leader = Await("hunt", 30, function()
    local found = Leader()
    return found and NearestDeer(found.transform.position, {}) and found
  end)
  local food = Await("food counter", 10, Food)
  Say("hunts in " .. Scene().name)
  if Engine.SceneObject.Find("Stalk") then Say("still sees the den's button") end
  local stick = Await("stick", 10, function() return Engine.SceneObject.Find("JoystickTrans") end)
  local centre = Middle(stick, 0.5, 0.3)
  local reach = Engine.Screen.width * 0.3
  -- Where the first follower keeps, seen from the leader: its place when the hunt begins.
  local follower = FirstFollower()
  local slot = follower and leader.transform:InverseTransformPoint(follower.transform.position)
  local held, steps, detourUntil, lastAt, target = false, 0, -10, nil, nil
  local avoided = setmetatable({}, { __mode = "k" })  -- Deer that led into a dead end, until a step.
  while Food() - food < kills do
    local at = leader.transform.position
    local place = slot and leader.transform:TransformPoint(slot) or at
    for deer, untilStep in pairs(avoided) do
      if steps > untilStep then avoided[deer] = nil end
    end
    -- Caught: it has hardly moved in the last second.
    if lastAt and Distance(at, lastAt) < 0.2 and steps > detourUntil + 10 then
      detourUntil = steps + 10
      if target then avoided[target] = steps + 150 end
    end
    local nearest = NearestDeer(at, avoided)
    target = nearest
    if steps % 10 == 0 then lastAt = at end
    if nearest then
      local deerAt = nearest.transform.position
      local aim = Engine.Vector3(deerAt.x - (place.x - at.x), 0, deerAt.z - (place.z - at.z))
      if steps < detourUntil then
        local right = leader.transform.right
        aim = Engine.Vector3(at.x + right.x * 5, 0, at.z + right.z * 5)
      end
      -- The camera's rig turns with the hunt; the stick steers as the screen shows it.
      local x, y = StickToward(Engine.Camera.main.transform.eulerAngles.y, at, aim)
      if not held then Touch(Phase.Began, centre) end
      held = true
      Touch(Phase.Moved, Engine.Vector2(centre.x + x * reach, centre.y + y * reach))
    elseif held then
      Touch(Phase.Ended, centre)
      held = false
    end
    Frames(6)
    steps = steps + 1
    if steps > 3000 then
      Say("has not won after 300 s")
      Engine.Quit(3)
    end
  end
  if held then Touch(Phase.Ended, centre) end
  return steps / 10
end

-- Back to the den from a won hunt, by the button of the panel that says so; the pause menu's button of
-- the same name stays hidden until the game is paused.
local function LeaveTheHunt()
  for _ = 1, 5 * kFps / 6 do
    if Shown("ReturnBtn") then
      Say("sees the hunt complete")
      return Tap("ReturnBtn")
    end
    Frames(6)
  end
  Say("sees no hunt-complete panel")
  Tap("PauseBtn")
  Tap("ReturnBtn")
end

Engine.StartRoutine(function()
  Await("title", 30, function() return Shown("Play") end)
  Say("sees the title")
  Tap("Play")
  Await("den", 60, function() return Scene().name == "start_scene" end)
  Say("is in the den")
  Tap("fightBtn")
  Tap("startBtn1")
  Await("forest", 60, function() return Scene().name == "forest_scene" end)
  local seconds = Hunt(kForestTarget)
  Say(string.format("won in %d s", math.floor(seconds)))
  LeaveTheHunt()
  Await("den", 60, function() return Scene().name == "start_scene" end)
  Say("is back in the den")
  Tap("Stalk")
  Await("stealth hunt", 60, function() return Scene().path == "forest_stealth/forest_scene" end)
  Await("stealth wolf", 10, function() return Engine.SceneObject.Find("Wolf") end)
  Say("stalks in the stealth hunt")
  Frames(kFps)
  Engine.Quit(0)
end)
