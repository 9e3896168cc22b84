#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace wolf {

// An element that IndexOf can compare with a value of type `Other`.
template <class Other>
class ICouldEqual {
 public:
  virtual ~ICouldEqual() = default;
  virtual bool MEqual(const Other& other) const = 0;
};

// Folder and list helpers of the framework's own code.
class QuickAcessUtils {
 public:
  // Makes the folder with its parents when missing. When it exists and `deleteFiles` is set, deletes
  // every file at every depth and keeps every folder. A file that cannot go, or any other failure, is
  // logged and gives false. Any thread may call it.
  static bool CheckDirectory(const std::string& url, bool deleteFiles);
  // Copies a folder tree, replacing files; with `ignoreMeta`, files ending in ".meta" stay behind.
  // False without a message for a missing source; a failure is logged, gives false, and keeps what was
  // copied.
  static bool CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                            bool ignoreMeta);

  // A copy of the component's object; the result is the copy's counterpart of `component`. With a
  // parent, the copy goes under it keeping its local placement.
  template <class T>
  static Ref<T> InstantiateMono(T& component, Transform* parent = nullptr) {
    return Instantiate(Ref<T>(&component), parent);
  }
  // The object's T, added when it has none.
  template <class T>
  static Ref<T> CheckComponent(SceneObject& object) {
    if (Ref<T> found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
  }

  // The first index whose element's MEqual(other) holds, else -1.
  template <class T, class U>
  requires std::is_base_of_v<ICouldEqual<U>, T>
  static int IndexOf(const std::vector<T>& list, const U& other) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].MEqual(other)) return static_cast<int>(i);
    }
    return -1;
  }
  template <class T>
  static void UnRepeatListAdd(std::vector<T>& list, const T& item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
  }
  // Appends each element of `targetList` that `srcList` lacks, in order.
  template <class T>
  static void CombineList(std::vector<T>& srcList, const std::vector<T>* targetList) {
    if (!targetList) return;
    for (const T& item : *targetList) UnRepeatListAdd(srcList, item);
  }
  // Calls `action(index, element)` in order until it returns true.
  template <class T>
  static void ForEachAction(const std::vector<T>& list, const std::function<bool(int, const T&)>& action) {
    if (!action) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (action(static_cast<int>(i), list[i])) return;
    }
  }
};

}  // namespace wolf
