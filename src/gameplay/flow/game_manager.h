#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "gameplay/animals/animal.h"

// The state of a player's game across scenes and runs, and the way from one scene to the next. Every
// stored value is read from and written to the preference store on each access.
namespace wolf {

class GameManager {
 public:
  static inline int nextSceneId = 1;
  static inline const std::vector<std::string> scenes = {"loading_scene", "start_scene", "forest_scene",
                                                         "desert_scene", "snow_scene"};
  // The active scene's index in `scenes` less 2: 0..2 in the levels, -1 in the start scene, -2 in the
  // loading scene, -3 elsewhere.
  static inline int curLevel = 0;
  static constexpr std::array<int, 3> score = {5, 15, 1};  // Kill targets by `curLevel`.
  static constexpr int wolfMaxCount = 15;
  // The most food that is kept: far beyond any play, and low enough that a kill's or a breeding's sum
  // stays within an int.
  static constexpr int kMaxResCount = 999'999'999;

  // The load-time hook: frame rate, "startGame", and the scene-changed handler. Later calls do nothing.
  static void Init();

  static int NextSceneId() { return nextSceneId; }
  // Goes to the loading scene, which then loads scenes[id].
  static void SetNextSceneId(int id);

  // The stored values, read within their ranges whatever the store holds: the pack 1 to wolfMaxCount,
  // food 0 to kMaxResCount, progress 0 to 2.
  static int WolfCount();
  static void SetWolfCount(int count);  // Negative: ignored.
  static int ResCount();
  static void SetResCount(int count);  // Negative: ignored; more than kMaxResCount keeps that.
  static int GameProcess();
  static void SetGameProcess(int value);  // Never goes down, never above 2; 3 is remembered as a record.

  // The kill target of the current level; 0 outside the levels.
  static int Target();
  // Hands `{"cmd": command}` to the analytics.
  static void SendCommand(std::string_view command);

  static void OnSceneChanged(std::string_view name);
};

// The loading scene's loader: shows the loading panel and loads GameManager's next scene.
class LoadScene : public Component {
 public:
  static void Describe(TypeBuilder<LoadScene, Component>& type);
  static inline const std::vector<std::string>& scenes = GameManager::scenes;

 protected:
  void Start() override;
};

// Shows as many of its children, the start scene's wolves, as the pack has.
class StartSceneWolfCtrl : public Component {
 public:
  static void Describe(TypeBuilder<StartSceneWolfCtrl, Component>& type);
  void RefreshWolfs();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

// A wolf of the start scene: it idles, and plays its love state for four seconds at each breeding.
class CStartSceneWolf : public CAnimal {
 public:
  static void Describe(TypeBuilder<CStartSceneWolf, CAnimal>& type);

  void Init() override;
  void Mating();
  void LoveEnter();
  void LoveLoop(float delta);

  std::unique_ptr<CAnimalState> idle, love;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

// A developer aid: the R key adds 100 food.
class Test : public Component {
 public:
  static void Describe(TypeBuilder<Test, Component>& type);

 protected:
  void Update() override;
};

}  // namespace wolf
