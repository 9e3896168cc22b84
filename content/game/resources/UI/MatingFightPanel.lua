-- The start scene's two actions: breed a wolf for food, or go hunting.
local p = require "panels"
local c = p.colors

return p.Panel(MatingFightPanel {}, {
  p.Box("content", p.Fill(), {
    p.Button("matingBtn", p.Place({ 300, 150 }, { -170, 120 }, "bottom"), nil, c.moss, {
      p.Icon("Heart", p.Place({ 52, 52 }, { -78, 30 }), "icon_heart"),
      p.Label("Title", p.Place({ 180, 70 }, { 22, 28 }), "Breed", 46),
      p.Label("meatTxt", p.Place({ 120, 50 }, { 22, -34 }), ":3", 34),
      p.Icon("Meat", p.Place({ 44, 44 }, { -38, -34 }), "icon_meat"),
    }),
    p.Button("fightBtn", p.Place({ 300, 150 }, { 170, 120 }, "bottom"), "Hunt", c.amber, nil, "icon_paw"),
    -- Over the Hunt button and right of the leader, whom a tablet's wider screen shows lower.
    p.Hint("GuideTrans", p.Place({ 330, 110 }, { 195, 284 }, "bottom"), "Breed with food, then tap Hunt!"),
  }),
})
