#pragma once

#include <array>
#include <string>
#include <vector>

namespace wolf {

// The player's game across scenes and runs. Pack size and food live in the preference store and are
// read and written there on every access; the scene order and the current level live in memory.
class GameManager {
 public:
  static inline int nextSceneId = 1;
  static inline const std::vector<std::string> scenes{"loading_scene", "start_scene", "forest_scene",
                                                      "desert_scene", "snow_scene"};
  // The active scene's index in `scenes` minus 2: 0..2 in the levels, -1 in the start scene, -2 in the
  // loading scene, -3 elsewhere.
  static inline int curLevel = 0;
  static inline const std::array<int, 3> score{5, 15, 1};  // Kills needed, by curLevel.
  static constexpr int wolfMaxCount = 15;

  // Subscribes OnSceneChanged to the engine's scene changes; once per process.
  static void Init();
  // Sets curLevel from the name, ends any ambush and runs time at full speed again.
  static void OnSceneChanged(const std::string& name);

  static int NextSceneId() { return nextSceneId; }
  static void SetNextSceneId(int id);   // Goes by way of the loading scene.
  static int WolfCount();               // "wolfcount", 1 by default.
  static void SetWolfCount(int count);  // A negative count changes nothing.
  static int ResCount();                // "rescount", 0 by default.
  static void SetResCount(int count);   // A negative count changes nothing.
  // The kill target of the current level; none (0) outside the three levels.
  static int Target();
};

}  // namespace wolf
