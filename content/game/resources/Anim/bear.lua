-- The bear's clips and controller. The body rests at y 1.25. Each attack's blow lands inside the window
-- in which its hit box is on: 0.5 s, 2.2 s and 1.0 s after the attack starts.
local c = require "clips"

local function legs(fl, fr, bl, br)
  return { c.keys("Body/LegFL", "rotation.x", fl), c.keys("Body/LegFR", "rotation.x", fr),
           c.keys("Body/LegBL", "rotation.x", bl), c.keys("Body/LegBR", "rotation.x", br) }
end

return Assets {
  bear_idle = AnimationClip { loop = true, curves = c.join(
    c.swing("Body", "position.y", 2.5, 0.03, 0, 1.25),
    c.swing("Body/Head", "rotation.y", 5, 14, 0),
    c.swing("Body/Head", "rotation.x", 2.5, 4, 0.25)) },
  -- Rears up on the hind legs and roars.
  bear_attack_ready = AnimationClip { loop = false, length = 1.8, curves = c.join(
    c.keys("Body", "rotation.x", { { 0, 0 }, { 0.5, -50 }, { 1.3, -50 }, { 1.8, 0 } }),
    c.keys("Body", "position.y", { { 0, 1.25 }, { 0.5, 1.9 }, { 1.3, 1.9 }, { 1.8, 1.25 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.5, 30 }, { 0.7, 10 }, { 1.3, 10 }, { 1.8, 0 } }),
    legs({ { 0, 0 }, { 0.5, -40 }, { 0.8, -70 }, { 1.1, -40 }, { 1.8, 0 } },
      { { 0, 0 }, { 0.5, -50 }, { 0.8, -30 }, { 1.1, -60 }, { 1.8, 0 } },
      { { 0, 0 }, { 0.5, 50 }, { 1.3, 50 }, { 1.8, 0 } }, { { 0, 0 }, { 0.5, 50 }, { 1.3, 50 }, { 1.8, 0 } })) },
  -- Attack 1: a quick right-paw swipe across the front.
  bear_attack1 = AnimationClip { loop = false, length = 1.0, curves = c.join(
    c.keys("Body", "rotation.y", { { 0, 0 }, { 0.35, -25 }, { 0.55, 25 }, { 1.0, 0 } }),
    c.keys("Body/LegFR", "rotation.x", { { 0, 0 }, { 0.35, -95 }, { 0.55, -20 }, { 1.0, 0 } }),
    c.keys("Body/LegFR", "rotation.z", { { 0, 0 }, { 0.35, 40 }, { 0.55, -50 }, { 1.0, 0 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.5, 20 }, { 1.0, 0 } })) },
  -- Attack 2: rises high, hangs, and slams both paws down round it.
  bear_attack2 = AnimationClip { loop = false, length = 3.6, curves = c.join(
    c.keys("Body", "rotation.x", { { 0, 0 }, { 1.2, -65 }, { 1.9, -70 }, { 2.2, 15 }, { 2.6, 10 }, { 3.6, 0 } }),
    c.keys("Body", "position.y", { { 0, 1.25 }, { 1.2, 2.2 }, { 1.9, 2.3 }, { 2.2, 1.0 }, { 2.6, 1.05 }, { 3.6, 1.25 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 1.2, 35 }, { 1.9, 30 }, { 2.2, -10 }, { 3.6, 0 } }),
    legs({ { 0, 0 }, { 1.2, -110 }, { 1.9, -120 }, { 2.2, 10 }, { 3.6, 0 } },
      { { 0, 0 }, { 1.2, -110 }, { 1.9, -120 }, { 2.2, 10 }, { 3.6, 0 } },
      { { 0, 0 }, { 1.2, 60 }, { 1.9, 65 }, { 2.2, -10 }, { 3.6, 0 } },
      { { 0, 0 }, { 1.2, 60 }, { 1.9, 65 }, { 2.2, -10 }, { 3.6, 0 } })) },
  -- Attack 3: draws back, then lunges forward with a bite.
  bear_attack3 = AnimationClip { loop = false, length = 2.3, curves = c.join(
    c.keys("Body", "position.z", { { 0, 0 }, { 0.7, -0.5 }, { 1.0, 0.9 }, { 1.5, 0.7 }, { 2.3, 0 } }),
    c.keys("Body", "rotation.x", { { 0, 0 }, { 0.7, -8 }, { 1.0, 14 }, { 1.5, 8 }, { 2.3, 0 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 0.7, -25 }, { 1.0, 25 }, { 1.5, 10 }, { 2.3, 0 } }),
    legs({ { 0, 0 }, { 0.7, 20 }, { 1.0, -45 }, { 2.3, 0 } }, { { 0, 0 }, { 0.7, 20 }, { 1.0, -45 }, { 2.3, 0 } },
      { { 0, 0 }, { 0.7, -15 }, { 1.0, 30 }, { 2.3, 0 } }, { { 0, 0 }, { 0.7, -15 }, { 1.0, 30 }, { 2.3, 0 } })) },
  bear_death = AnimationClip { loop = false, length = 12, curves = c.join(
    c.keys("Body", "rotation.z", { { 0, 0 }, { 0.4, -12 }, { 1.3, 85 }, { 12, 85 } }),
    c.keys("Body", "position.y", { { 0, 1.25 }, { 0.4, 1.15 }, { 1.3, 0.75 }, { 12, 0.75 } }),
    c.keys("Body/Head", "rotation.x", { { 0, 0 }, { 1.3, 25 }, { 12, 25 } })) },
  bear = AnimatorController { defaultState = "Idle", states = {
    { name = "Idle", clip = "Anim/bear_idle" },
    { name = "AttackReady", clip = "Anim/bear_attack_ready" },
    { name = "Attack1", clip = "Anim/bear_attack1" },
    { name = "Attack2", clip = "Anim/bear_attack2" },
    { name = "Attack3", clip = "Anim/bear_attack3" },
    { name = "Death", clip = "Anim/bear_death" },
  } },
}
