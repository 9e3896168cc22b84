/*
 * Tests the singleton registry, object pools, the shader id cache and the two-level dictionary.
 * Singletons are made on first request under one root object and live until the registry is
 * destroyed or they are destroyed themselves. Destruction takes effect when a frame ends, so these
 * tests step before they look at the outcome. The pools and the id cache are reached through
 * static functions, so what one call stores is there for the next.
 */
#include "core/util/multi_key_dictionary.h"
#include "core/util/object_pools.h"
#include "core/util/shader_name_id_cache.h"
#include "core/util/yield_helper.h"
#include "engine/render/shader.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// Counts its initialisations, so that a second one would show.
struct Service : Component, ISington {
  static void Describe(TypeBuilder<Service, Component>&) {}
  void SingtonInit() override { ++inits; }
  // Teardown asks for another service, as services that release through each other do.
  void OnDestroy() override {
    if (askOnDestroy) SingtonMng::GetMono<YieldHelper>();
  }
  int inits = 0;
  // Static, so a test can set it before any Service exists. It has to be reset, or the teardown of
  // a later Service would ask too.
  static inline bool askOnDestroy = false;
};

// Requested through GetMonoDontDestroy, which keeps it outside the registry's root.
struct Standalone : Component, ISington {
  static void Describe(TypeBuilder<Standalone, Component>&) {}
  void SingtonInit() override {}
};

const RegisterTypes<Service, Standalone> kTypes;

using SingletonRegistryTest = EngineTest;

TEST_F(SingletonRegistryTest, MakesEachSingletonOnceUnderOneRoot) {
  YieldHelper& helper = SingtonMng::GetMono<YieldHelper>();
  EXPECT_EQ(&SingtonMng::GetMono<YieldHelper>(), &helper);
  EXPECT_EQ(helper.object().path(), "SingtonMng/YieldHelper");
  // The registry is itself a singleton, and its object is the root that the others hang from.
  EXPECT_EQ(SceneObject::Find("/SingtonMng"), &SingtonMng::GetMono<SingtonMng>().object());
  EXPECT_EQ(SceneObject::roots().size(), 1u);

  Service& service = SingtonMng::GetMono<Service>();
  SingtonMng::GetMono<Service>();
  EXPECT_EQ(service.inits, 1);
  EXPECT_TRUE(SingtonMng::Contains<Service>());
  // Asking whether a singleton exists must not make it.
  EXPECT_FALSE(SingtonMng::Contains<Standalone>());

  // Singletons survive scene loads.
  SceneObject::DestroyScene(false);
  // Gives pending destruction a frame to take effect; without it the next check could pass too
  // early.
  Step();
  EXPECT_EQ(&SingtonMng::GetMono<Service>(), &service);
  // A type has one instance, so registering it a second time is refused.
  EXPECT_THROW(SingtonMng::PushMono(service), Error);
}

TEST_F(SingletonRegistryTest, DestroyEndsTheRegistryButNotTheStandaloneSingletons) {
  const Ref<Service> service = &SingtonMng::GetMono<Service>();
  const Ref<Standalone> standalone = &SingtonMng::GetMonoDontDestroy<Standalone>();
  EXPECT_EQ(standalone->transform().parent(), nullptr);
  int steps = 0;
  // The counter is a parameter and not a capture: the coroutine keeps its parameters, while
  // captures would vanish with the temporary lambda after this statement.
  YieldHelper::StartYield([](int& count) -> Routine {
    for (;;) {
      ++count;
      co_await NextFrame();
    }
  }(steps));

  SingtonMng::Destroy();
  EXPECT_EQ(&SingtonMng::GetMono<Service>(), service.get());  // Until the frame ends.
  Step();
  EXPECT_TRUE(service.isDestroyed());
  EXPECT_FALSE(SingtonMng::Contains<Service>());
  EXPECT_FALSE(SingtonMng::Contains<SingtonMng>());
  // Read after the frame that ended the host, so any later count would come from a routine that is
  // still running.
  const int stepsAtRestart = steps;
  Step(3);
  EXPECT_EQ(steps, stepsAtRestart);  // Its routines ended with the host.

  // The next request builds a new registry and a new service, while the standalone one has no
  // parent there and stays the same.
  EXPECT_NE(&SingtonMng::GetMono<Service>(), service.get());
  EXPECT_EQ(&SingtonMng::GetMonoDontDestroy<Standalone>(), standalone.get());
}

TEST_F(SingletonRegistryTest, TeardownNeverHandsOutADestroyedOrFreshSingleton) {
  Service::askOnDestroy = true;
  SingtonMng::GetMono<Service>();
  SingtonMng::Destroy();
  Step();
  // The root's callback runs first; the service then gets an error, not a new root.
  EXPECT_EQ(TakeErrors("not available while the registry is torn down"), 1);
  // The refused request left nothing behind: a root made during teardown would show up here.
  EXPECT_TRUE(SceneObject::roots().empty());
  Service::askOnDestroy = false;

  // One destroyed on its own is made anew.
  const Ref<Service> service = &SingtonMng::GetMono<Service>();
  Destroy(&service->object());
  Step();
  EXPECT_FALSE(SingtonMng::Contains<Service>());
  EXPECT_NE(&SingtonMng::GetMono<Service>(), service.get());
}

TEST(ObjectPoolTest, HandsOutTheOldestFreeObjectAndClearsAllItMade) {
  int made = 0;
  std::vector<int> cleared;
  // The maker numbers its objects, so the values show the order in which they were made.
  EasyObjectPool<int> pool([&] { return ++made; }, [&](int object) { cleared.push_back(object); });
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.Get(), 2);
  const int handedOut = pool.Get();
  pool.PushBack(2);
  pool.PushBack(1);
  // Objects come out in the order of their return, 2 before 1, and a new one is made only when
  // none is free.
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(made, 3);

  pool.Clear();
  // Clearing covers every object the pool made, including those still in use, in the order of
  // their making.
  EXPECT_EQ(cleared, (std::vector<int>{1, 2, 3}));
  // Made before the Clear: it goes back into the queue but is no longer the pool's to clear.
  pool.PushBack(handedOut);
  // Returns are not checked for duplicates: the same object is handed out twice, so users must
  // give each one back once.
  pool.PushBack(handedOut);
  EXPECT_EQ(pool.Get(), handedOut);
  EXPECT_EQ(pool.Get(), handedOut);
  pool.Clear();
  EXPECT_EQ(cleared.size(), 3u);

  // The clearing function may be left out; the pool then just forgets its objects.
  EasyObjectPool<int> withoutClear([] { return 7; });
  withoutClear.Get();
  withoutClear.Clear();
  EXPECT_TRUE(withoutClear.all.empty());
}

TEST(ObjectPoolTest, SuperPoolKeepsOnePoolPerType) {
  // A type's pool must be created first; neither Get nor Push makes one.
  EXPECT_THROW(SuperObjectPool::Get<std::string>(), Error);
  int cleared = 0;
  SuperObjectPool::Create<std::string>([] { return std::string("fresh"); },
                                       [&](const std::string&) { ++cleared; });
  // An object made elsewhere may be pushed and is handed out like any other.
  SuperObjectPool::Push<std::string>("kept");
  EXPECT_EQ(SuperObjectPool::Get<std::string>(), "kept");
  EXPECT_EQ(SuperObjectPool::Get<std::string>(), "fresh");
  SuperObjectPool::Remove<std::string>();
  // Only "fresh" was made by the pool, so it is cleared and "kept" is not.
  EXPECT_EQ(cleared, 1);
  EXPECT_THROW(SuperObjectPool::Push<std::string>("late"), Error);

  // Replacing a pool drops the old one without clearing it.
  SuperObjectPool::Create<std::string>([] { return std::string("a"); },
                                       [&](const std::string&) { ++cleared; });
  SuperObjectPool::Get<std::string>();
  SuperObjectPool::Create<std::string>([] { return std::string("b"); });
  EXPECT_EQ(SuperObjectPool::Get<std::string>(), "b");
  EXPECT_EQ(cleared, 1);
}

TEST_F(SingletonRegistryTest, ShaderIdsAreAskedOncePerName) {
  const int id = ShaderNameIDCache::GetID("_MainTex");
  EXPECT_EQ(id, Shader::PropertyToID("_MainTex"));
  EXPECT_EQ(ShaderNameIDCache::GetID("_MainTex"), id);
  EXPECT_NE(ShaderNameIDCache::GetID("_Color"), id);
  // The repeated name added no entry. The exact count needs the cache to be empty when the test
  // starts.
  EXPECT_EQ(ShaderNameIDCache::map().size(), 2u);
}

TEST(MultiKeyDictionaryTest, ContainsKeyAddsNothing) {
  MultiKeyDictionary<std::string, int, float> dictionary;
  EXPECT_FALSE(dictionary.ContainsKey("a", 1));
  EXPECT_TRUE(dictionary.empty());
  dictionary["a"][1] = 2.5f;
  EXPECT_TRUE(dictionary.ContainsKey("a", 1));
  EXPECT_FALSE(dictionary.ContainsKey("a", 2));
  // Unlike ContainsKey, the index operator adds a missing outer key, which is why the size becomes
  // 2.
  EXPECT_TRUE(dictionary["b"].empty());
  EXPECT_EQ(dictionary.size(), 2u);
}

}  // namespace
}  // namespace wolf::test
