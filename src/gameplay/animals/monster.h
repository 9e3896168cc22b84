#pragma once

#include <vector>

#include "gameplay/animals/animal.h"

namespace wolf {

class CWolf;

// A deer of the pack hunts: stands until wolves come near, flees from them, dies when a follower
// reaches it, gives one food and one kill, and comes back elsewhere 10 seconds later.
class CMonster : public CAnimal {
 public:
  static void Describe(TypeBuilder<CMonster, CAnimal>& type);
  CMonster();

  CAnimalState idle, run, death;
  bool isAttack = false;  // A wolf has been sent to kill it; cleared when it comes back.
  float runSpeed = 5;
  std::vector<Ref<CWolf>> hunter;  // Kept by the wolves.
  Vector3 dest{0};

  void Init() override;
  void AddHunter(CWolf* w);
  void RemHunter(CWolf* w);
  void Death();   // Ten seconds after dying.
  void Reborn();  // Back in the hunt, fleeing.

 protected:
  void Tick() override;

 private:
  void IdleLoop();
  void RunEnter();
  void RunLoop();
  void DeathEnter();

  Ref<CWolf> killer_;  // The wolf sent to kill it.
};

// The spawner of a level: creates the deer at start and chooses where a deer comes back.
class MonsterSpawn : public Component {
 public:
  static void Describe(TypeBuilder<MonsterSpawn, Component>& type);

  static inline Ref<MonsterSpawn> instance;  // Of the current scene.
  bool isSneakLevel = false;
  std::vector<Ref<Transform>> spawnPoints;  // Optional centres.
  float size = 95;                          // Half extent of the square; the scatter round a spawn point.
  int count = 0;
  float space = 15;  // Margin from the square's edge.
  float y = 0;
  Ref<Transform> parent;
  std::vector<Ref<SceneObject>> monsters;  // Templates.
  std::vector<Ref<CMonster>> cms;
  std::vector<Ref<Transform>> mst;
  std::vector<Ref<class CMonsterSneak>> cmss;

  // Farther than a stealth deer sees (11) and a pack wolf hunts (10), so no deer comes in already seen.
  static constexpr float kClearOfWolves = 12;
  static constexpr std::string_view kWolfTag = "Player";

  void Wake() override;
  std::vector<Ref<CMonster>> Init();
  std::vector<Ref<CMonsterSneak>> InitSneak();
  Vector3 GetPos(bool isReborn);  // Clear of the wolves.
  void Reborn(SceneObject& obj, const std::function<void()>& action);
  // Hides a fallen animal and brings it back by the scene's spawner, or where it fell without one.
  static void ComeBack(SceneObject& animal, const std::function<void()>& reborn);

 private:
  static constexpr int kDraws = 32;  // At most, for a point clear of the wolves.
  template <class T>
  void Spawn(std::vector<Ref<T>>& spawned);
  static std::vector<Vector3> Wolves();  // Where they stand.
  Vector3 ClearOf(const std::vector<Vector3>& wolves, bool isReborn);
  Vector3 Draw(bool isReborn);  // One point, as the level's square or spawn points give.
};

}  // namespace wolf
