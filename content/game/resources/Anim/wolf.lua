-- The wolf's clips and controller. The body rests at y 0.72; legs swing about their hips.
local c = require "clips"

local function pose(t, seconds)  -- Keys that hold a value over a clip.
  return { { 0, t }, { seconds, t } }
end

return Assets {
  wolf_idle = AnimationClip { loop = true, curves = c.join(
    c.swing("Body", "position.y", 2.4, 0.015, 0, 0.72),
    c.swing("Body/Tail", "rotation.y", 2.4, 12, 0),
    c.swing("Body/Head", "rotation.x", 4.8, 4, 0.25),
    c.swing("Body/Head", "rotation.y", 4.8, 10, 0)) },
  wolf_walk = AnimationClip { loop = true, curves = c.join(
    c.trot(0.55, 32),
    c.swing("Body", "position.y", 0.275, 0.03, 0, 0.72),
    c.swing("Body/Head", "rotation.x", 0.275, 3, 0.25, 4),
    c.swing("Body/Tail", "rotation.y", 0.55, 10, 0)) },
  wolf_run = AnimationClip { loop = true, curves = c.join(
    c.gallop(0.42, 48),
    c.swing("Body", "position.y", 0.21, 0.06, 0, 0.74),
    c.swing("Body", "rotation.x", 0.42, 6, 0.25),
    c.swing("Body/Head", "rotation.x", 0.42, 5, 0.75, 8),
    c.keys("Body/Tail", "rotation.x", pose(20, 0.42))) },
  -- The pounce: crouch, spring forward and up, land on the prey and shake it.
  wolf_attack = AnimationClip { loop = false, length = 2.5, curves = c.join(
    c.keys("Body", "position.y", { { 0, 0.72 }, { 0.12, 0.5 }, { 0.3, 1.25 }, { 0.5, 0.62 }, { 1.2, 0.6 } }),
    c.keys("Body", "position.z", { { 0, 0 }, { 0.12, -0.15 }, { 0.35, 0.35 }, { 0.5, 0.45 }, { 1.2, 0.45 } }),
    c.keys("Body", "rotation.x", { { 0, 0 }, { 0.12, -12 }, { 0.3, -22 }, { 0.5, 18 }, { 0.7, 12 }, { 1.2, 14 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.3, -20 }, { 0.5, 35 }, { 0.65, 20 }, { 0.8, 35 }, { 0.95, 20 },
      { 1.2, 30 } }),
    c.keys("Body/Head", "rotation.y", { { 0.5, 0 }, { 0.65, 18 }, { 0.8, -18 }, { 0.95, 18 }, { 1.2, 0 } }),
    c.keys("Body/LegFL", "rotation.x", { { 0, 0 }, { 0.12, 20 }, { 0.3, -70 }, { 0.5, -30 }, { 1.2, -30 } }),
    c.keys("Body/LegFR", "rotation.x", { { 0, 0 }, { 0.12, 20 }, { 0.3, -70 }, { 0.5, -30 }, { 1.2, -30 } }),
    c.keys("Body/LegBL", "rotation.x", { { 0, 0 }, { 0.12, -25 }, { 0.3, 60 }, { 0.5, 10 }, { 1.2, 10 } }),
    c.keys("Body/LegBR", "rotation.x", { { 0, 0 }, { 0.12, -25 }, { 0.3, 60 }, { 0.5, 10 }, { 1.2, 10 } }),
    c.keys("Body/Tail", "rotation.x", { { 0, 0 }, { 0.3, 40 }, { 1.2, 25 } })) },
  -- Crouched and growling, facing the bear.
  wolf_attack_idle = AnimationClip { loop = true, curves = c.join(
    c.swing("Body", "position.y", 0.5, 0.02, 0, 0.6),
    c.keys("Body", "rotation.x", pose(8, 1)),
    c.swing("Body/Head", "rotation.x", 0.5, 3, 0, 14),
    c.keys("Body/LegFL", "rotation.x", pose(-14, 1)), c.keys("Body/LegFR", "rotation.x", pose(-14, 1)),
    c.keys("Body/LegBL", "rotation.x", pose(18, 1)), c.keys("Body/LegBR", "rotation.x", pose(18, 1)),
    c.swing("Body/Tail", "rotation.y", 0.5, 6, 0)) },
  -- The leap at the bear: the bite lands at 0.9 s, when the health drops (1.1 s after entry).
  wolf_attack_bear = AnimationClip { loop = false, curves = c.join(
    c.keys("Body", "position.y", { { 0, 0.6 }, { 0.45, 0.48 }, { 0.75, 1.45 }, { 0.95, 1.35 }, { 1.25, 0.72 } }),
    c.keys("Body", "position.z", { { 0, 0 }, { 0.45, -0.2 }, { 0.8, 0.6 }, { 1.25, 0 } }),
    c.keys("Body", "rotation.x", { { 0, 8 }, { 0.45, 12 }, { 0.75, -30 }, { 0.95, -10 }, { 1.25, 0 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 14 }, { 0.75, -25 }, { 0.9, 20 }, { 1.25, 0 } }),
    c.keys("Body/LegFL", "rotation.x", { { 0, -14 }, { 0.45, 20 }, { 0.75, -80 }, { 1.0, -60 }, { 1.25, 0 } }),
    c.keys("Body/LegFR", "rotation.x", { { 0, -14 }, { 0.45, 20 }, { 0.75, -80 }, { 1.0, -60 }, { 1.25, 0 } }),
    c.keys("Body/LegBL", "rotation.x", { { 0, 18 }, { 0.45, -30 }, { 0.75, 50 }, { 1.25, 0 } }),
    c.keys("Body/LegBR", "rotation.x", { { 0, 18 }, { 0.45, -30 }, { 0.75, 50 }, { 1.25, 0 } })) },
  wolf_love = AnimationClip { loop = true, curves = c.join(
    c.swing("Body/Tail", "rotation.y", 0.3, 30, 0),
    c.swing("Body/Head", "rotation.z", 1.2, 12, 0),
    c.swing("Body", "position.y", 0.6, 0.03, 0, 0.72)) },
  wolf = AnimatorController { defaultState = "Idle", states = {
    { name = "Idle", clip = "Anim/wolf_idle" },
    { name = "Walk", clip = "Anim/wolf_walk" },
    { name = "Run", clip = "Anim/wolf_run" },
    { name = "Attack", clip = "Anim/wolf_attack" },
    { name = "AttackIdle", clip = "Anim/wolf_attack_idle" },
    { name = "AttackBear", clip = "Anim/wolf_attack_bear" },
    { name = "Love", clip = "Anim/wolf_love" },
  } },
}
