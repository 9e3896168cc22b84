#pragma once

#include <any>
#include <deque>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/error.h"
#include "engine/types/type_info.h"

// Object pools. A pool hands out its oldest free object or makes a new one; it neither counts what is
// handed out nor checks what is pushed back. Main thread only.
namespace wolf {

template <class T>
class EasyObjectPool {
 public:
  using OPCreateDelegate = std::function<T()>;
  using OPClearDelegate = std::function<void(T)>;

  // `clearFunc` may be empty.
  explicit EasyObjectPool(OPCreateDelegate createFunc, OPClearDelegate clearFunc = {})
      : createFunc(std::move(createFunc)), clearFunc(std::move(clearFunc)) {
    if (!this->createFunc) throw Error("a pool needs a create function");
  }

  // The oldest free object, else a new one.
  T Get() {
    if (!pool.empty()) {
      T object = std::move(pool.front());
      pool.pop_front();
      return object;
    }
    all.push_back(createFunc());
    return all.back();
  }
  // No test at all: an object pushed twice is handed out twice.
  void PushBack(T object) { pool.push_back(std::move(object)); }
  // Passes every object made since the last Clear, free or handed out, to clearFunc in order of making,
  // then forgets them all.
  void Clear() {
    std::vector<T> made = std::exchange(all, {});
    pool.clear();
    if (clearFunc) {
      for (T& object : made) clearFunc(object);
    }
  }

  OPCreateDelegate createFunc;
  OPClearDelegate clearFunc;
  std::deque<T> pool;  // Free objects, oldest first.
  std::vector<T> all;  // Every object made since creation or the last Clear.
};

// An untyped pool: its objects are std::any.
class SinglePool : public EasyObjectPool<std::any> {
 public:
  using EasyObjectPool::EasyObjectPool;
};

// One SinglePool per element type.
class SuperObjectPool {
 public:
  using OPCreateDelegate = SinglePool::OPCreateDelegate;
  using OPClearDelegate = SinglePool::OPClearDelegate;

  // Replaces T's pool, if any, without clearing it.
  template <class T>
  static void Create(std::function<T()> create, std::function<void(T)> clear = {}) {
    OPClearDelegate untypedClear;
    if (clear) untypedClear = [clear](std::any object) { clear(std::any_cast<T>(std::move(object))); };
    pools().insert_or_assign(typeid(T), SinglePool([create] { return std::any(create()); }, untypedClear));
  }
  template <class T>
  static T Get() {
    std::any object = PoolOf<T>().Get();
    if (T* typed = std::any_cast<T>(&object)) return std::move(*typed);
    throw Error("the pool of {} holds an object of another type", ClassName(typeid(T)));
  }
  template <class T>
  static void Push(T object) {
    PoolOf<T>().PushBack(std::move(object));
  }
  // Clears T's pool and forgets it.
  template <class T>
  static void Remove() {
    PoolOf<T>().Clear();
    pools().erase(typeid(T));
  }

 private:
  static std::unordered_map<std::type_index, SinglePool>& pools() {
    static std::unordered_map<std::type_index, SinglePool> all;
    return all;
  }
  template <class T>
  static SinglePool& PoolOf() {
    const auto found = pools().find(typeid(T));
    if (found == pools().end()) throw Error("there is no pool of {}: Create makes it", ClassName(typeid(T)));
    return found->second;
  }
};

}  // namespace wolf
