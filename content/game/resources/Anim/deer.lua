-- The deer's clips and controller. The body rests at y 0.98.
local c = require "clips"

return Assets {
  -- Grazing: the head goes down to the grass and comes up to look round.
  deer_idle = AnimationClip { loop = true, curves = c.join(
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.6, 70 }, { 2.2, 70 }, { 2.8, 0 }, { 3.4, -5 }, { 4, 0 } }),
    c.keys("Body/Head", "rotation.y", { { 0, 0 }, { 2.8, 0 }, { 3.2, 25 }, { 3.7, -20 }, { 4, 0 } }),
    c.swing("Body/Tail", "rotation.y", 1, 15, 0),
    c.swing("Body", "position.y", 2, 0.01, 0, 0.98)) },
  deer_walk = AnimationClip { loop = true, curves = c.join(
    c.trot(1.0, 20),
    c.swing("Body", "position.y", 0.5, 0.02, 0, 0.98),
    c.swing("Body/Head", "rotation.x", 0.5, 4, 0)) },
  -- Bounding flight: body rocks, front and back legs reach together.
  deer_run = AnimationClip { loop = true, curves = c.join(
    c.gallop(0.5, 50),
    c.swing("Body", "position.y", 0.5, 0.14, 0, 1.08),
    c.swing("Body", "rotation.x", 0.5, 9, 0.25),
    c.swing("Body/Head", "rotation.x", 0.5, 8, 0.75, -10),
    c.keys("Body/Tail", "rotation.x", { { 0, 50 }, { 0.5, 50 } })) },
  -- The fall: the legs buckle and the deer drops on its side, then lies still.
  deer_death = AnimationClip { loop = false, length = 12, curves = c.join(
    c.keys("Body", "rotation.z", { { 0, 0 }, { 0.25, 10 }, { 0.8, 88 }, { 12, 88 } }),
    c.keys("Body", "position.y", { { 0, 0.98 }, { 0.25, 0.8 }, { 0.8, 0.3 }, { 12, 0.3 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.5, -30 }, { 0.9, 30 }, { 12, 30 } }),
    c.keys("Body/LegFL", "rotation.x", { { 0, 0 }, { 0.6, 30 }, { 12, 30 } }),
    c.keys("Body/LegFR", "rotation.x", { { 0, 0 }, { 0.6, 45 }, { 12, 45 } }),
    c.keys("Body/LegBL", "rotation.x", { { 0, 0 }, { 0.6, -20 }, { 12, -20 } }),
    c.keys("Body/LegBR", "rotation.x", { { 0, 0 }, { 0.6, -35 }, { 12, -35 } })) },
  deer = AnimatorController { defaultState = "Idle", states = {
    { name = "Idle", clip = "Anim/deer_idle" },
    { name = "Walk", clip = "Anim/deer_walk" },
    { name = "Run", clip = "Anim/deer_run" },
    { name = "Death", clip = "Anim/deer_death" },
  } },
}
