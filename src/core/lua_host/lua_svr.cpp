/*
 * Brings up one interpreter and drives it each frame. Both starts make the proxy object, bind the
 * classes and then open the host tables; init does the binding on a worker thread while a routine
 * on the proxy polls bindProgress, joins the worker and only then opens the tables. From then on
 * the proxy's onUpdate calls tick, until Destroy cuts that link.
 */
#include "core/lua_host/lua_svr.h"

#include "core/lua_host/lua_cmd_helper.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/script/lua.h"
#include "engine/types/convert.h"

namespace wolf {
namespace {

constexpr int kCollected = 2;  // bindProgress once the bind lists are collected.
constexpr int kBound = 100;

// The bind lists, in the order that the start contract fixes. A third list, for classes of further
// code libraries, would go before the system's own; this application has none.
std::vector<const TypeInfo*> CollectBindLists() {
  std::vector<const TypeInfo*> types;
  for (const TypeGroup group : {TypeGroup::kEngine, TypeGroup::kEngineUi, TypeGroup::kSystem}) {
    const std::vector<const TypeInfo*> list = ScriptTypes(group);
    types.insert(types.end(), list.begin(), list.end());
  }
  return types;
}

// The callbacks are taken by value, since the coroutine must own them across its suspensions;
// `host` is a reference and must outlive the routine.
Routine ReportBinding(LuaSvr& host, std::function<void(int)> tick, std::function<void()> complete,
                      bool withExtensions, std::function<void(bool)> finish) {
  int reported = -1;
  while (host.bindProgress.load() != kBound) {
    const int progress = host.bindProgress.load();
    // Only even values are reported, each followed by a frame's wait. At an odd or already
    // reported value the routine yields its thread and looks again within the same frame.
    if (progress != reported && progress % 2 == 0) {
      if (tick) tick(progress);
      reported = progress;
      co_await NextFrame();
    } else {
      std::this_thread::yield();
    }
  }
  if (tick) tick(kBound);
  // Joins the worker and opens the host tables, so `complete` may already run scripts.
  finish(withExtensions);
  if (complete) complete();
  host.checkTop();
}

}  // namespace

LuaSvr::LuaSvr() : luaState(Make<Interpreter>()) {}

LuaSvr::~LuaSvr() {
  // The worker uses luaState and bindProgress, so it must end before the members are destroyed.
  if (binder_.joinable()) binder_.join();
}

int LuaSvr::stackHeight() const {
  lua_State* L = luaState ? luaState->state() : nullptr;
  return L ? lua_gettop(L) : 0;
}

void LuaSvr::MakeProxy() {
  const auto proxy = SceneObject::Create("LuaSvrProxy");
  DontDestroyOnLoad(*proxy);
  lgo = proxy->AddComponent<LuaSvrGameObject>();
}

void LuaSvr::BlockInit() {
  MakeProxy();
  doBind();
  doinit(true);
  checkTop();
}

void LuaSvr::init(std::function<void(int)> tick, std::function<void()> complete, bool withExtensions) {
  // The reporting routine runs on the proxy, so the proxy must exist before the binding is
  // finished.
  if (!lgo) MakeProxy();
  binder_ = std::jthread([this] { doBind(); });
  lgo->StartRoutine(
      ReportBinding(*this, std::move(tick), std::move(complete), withExtensions, [this](bool extensions) {
        binder_.join();
        doinit(extensions);
      }));
}

void LuaSvr::doBind() {
  const std::vector<const TypeInfo*> types = CollectBindLists();
  bindProgress.store(kCollected);
  for (std::size_t i = 0; i < types.size(); ++i) {
    luaState->Bind(*types[i]);
    // Scales to 2..99: with 200 types, i = 100 stores 51 and i = 199 stores 99. The value 100
    // follows only after the loop, as the signal that the worker has finished with the
    // interpreter.
    bindProgress.store(kCollected + static_cast<int>(static_cast<float>(i) / types.size() * 98.0f));
  }
  bindProgress.store(kBound);
}

void LuaSvr::doinit(bool /*withExtensions*/) {
  // This build's interpreter carries no native extension modules, so the flag opens nothing further.
  luaState->OpenTimers();
  LuaCMDHelper::reg(luaState->state());
  luaState->OpenRoutines(*lgo);
  luaState->OpenUtilities();
  luaState->OpenValueTypes();
  // Until this is set the proxy's Update leaves the collector alone, so no collection step runs
  // during binding.
  lgo->state = luaState;
  // Captures this host, so Destroy has to clear it before the host goes away.
  lgo->onUpdate = [this] { tick(); };
  inited = true;
}

ScriptValue LuaSvr::start(std::optional<std::string> main) {
  if (!main) return {};
  luaState->RunModule(*main);
  const ScriptValue function = luaState->GetGlobal("main");
  return function.isFunction() ? function.Call<ScriptValue>() : ScriptValue();
}

void LuaSvr::checkTop() {
  const int height = stackHeight();
  // The last reported height is the baseline, at first 0: a height of 3 is logged once and stays
  // quiet until it changes again.
  if (height == errorReported) return;
  errorReported = height;
  Log::Error("Some function not remove temp value from lua stack. You should fix it.");
}

void LuaSvr::tick() {
  if (!inited) return;
  if (lua_State* L = luaState->state(); L && lua_gettop(L) != errorReported) {
    errorReported = lua_gettop(L);
    Log::Error("Some function not remove temp value({}) from lua stack. You should fix it.",
               script::TypeNameAt(L, -1));
  }
  luaState->ReleaseDroppedReferences();
  luaState->TickTimers(Time::deltaTime());
}

void LuaSvr::Destroy() {
  if (binder_.joinable()) binder_.join();
  if (lgo) {
    // Also stops a reporting routine still waiting, which would otherwise join the worker a second
    // time and open the tables.
    lgo->StopAllRoutines();
    lgo->onUpdate = nullptr;
    lgo->state = nullptr;
    // Qualified, because the member Destroy hides the free function of that name.
    wolf::Destroy(&lgo->object());
  }
}

}  // namespace wolf
