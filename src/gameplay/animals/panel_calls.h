#pragma once

#include "engine/base/math.h"

namespace wolf {

class CWolf;

// What the animals show on the level's panels. Each finds its panel through the panel manager and
// does nothing when the panel cannot be had.
namespace panel_calls {

// A floating damage number at a world point: white and small on a wolf, red and large on the bear.
void ShowDamage(const Vector3& at, float damage, const Color& color, int size);
// The meat icons that fly from a kill to the food counter.
void ShowMeat(int count, const Vector3& at);
// One more kill on the level's counter.
void AddScore();
// A kill at a world point: `food` more in store, `meat` icons flying to the counter, one more kill.
void CountKill(int food, int meat, const Vector3& at);
// A pack wolf's health bar: refreshed at every change of its health, forgotten at its death.
void AddWolfBar(CWolf& wolf);
void RemoveWolfBar(CWolf& wolf);

}  // namespace panel_calls
}  // namespace wolf
