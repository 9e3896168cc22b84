/*
 * Opens a developer console on a held touch and feeds Lua text, typed by hand or stored on UI
 * components, to the interpreter of the Lua host. Button clicks, value changes and enabling all
 * end in GMPlugin::DoString, which runs the text, listens for script errors meanwhile and puts the
 * first message on the console's output line. The dropdown, input and toggle components call
 * SetGlobal before running their own text, so that it can reach the widget. What one run leaves
 * for the next lives in the Lua state: those globals and the table of the module gm_plugin.
 */
#include "platform/gm_console/gm_plugin.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/lua_host/lua_entry.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/script/interpreter.h"
#include "engine/types/type_builder.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace wolf {
namespace {

const RegisterTypes<GMPlugin, GMPluginBtnAction, GMPluginDropdown, GMPluginInputAction, GMPluginToggleAction>
    kTypes;

constexpr float kHoldSeconds = 1;
constexpr float kCorner = 0.8f;  // Of the screen's width and height.

// Hears the script errors reported while it lives, chained behind whatever the error hook held (a
// remote console goes on hearing them), so that the console can show the first.
class HeardErrors {
 public:
  HeardErrors() : state_(std::make_shared<State>()) {
    // The link copies the old hook before the hook is replaced; the destructor puts that copy
    // back.
    Interpreter::errorHook = Link{Interpreter::errorHook, state_};
  }
  ~HeardErrors() {
    state_->listening = false;
    // A hook chained behind this one while it listened keeps it in its chain, deaf.
    if (const auto* link = Interpreter::errorHook.target<Link>(); link && link->state == state_)
      Interpreter::errorHook = link->previous;
  }
  HeardErrors(const HeardErrors&) = delete;
  HeardErrors& operator=(const HeardErrors&) = delete;
  const std::optional<std::string>& first() const { return state_->first; }

 private:
  // Shared rather than owned by the guard, because a copy of the link inside a later hook can
  // outlive it.
  struct State {
    bool listening = true;
    std::optional<std::string> first;
  };
  struct Link {
    std::function<void(std::string_view)> previous;
    std::shared_ptr<State> state;
    // When one DoString runs inside another, the inner link calls the outer one through
    // `previous`, so both hear the fault.
    void operator()(std::string_view line) const {
      if (previous) previous(line);
      if (state->listening && !state->first) state->first = std::string(line);
    }
  };
  std::shared_ptr<State> state_;
};

// The pointer is borrowed from LuaEntry. Null means no entry, no `lua` or no state yet, and the
// callers then do nothing.
Interpreter* MainState() {
  if (!SingtonMng::Contains<LuaEntry>()) return nullptr;
  const auto& lua = LuaEntry::instance().lua;
  return lua && lua->luaState ? lua->luaState.get() : nullptr;
}

}  // namespace

void GMPlugin::Describe(TypeBuilder<GMPlugin, Component>& type) {
  type.Field("instance", &GMPlugin::instance, kScript)
      .Field("alg", &GMPlugin::alg, kAuthored | kScript)
      .Field("input", &GMPlugin::input, kAuthored | kScript)
      .Field("outPut", &GMPlugin::outPut, kAuthored | kScript)
      .Method("Show", &GMPlugin::Show)
      .Method("Hide", &GMPlugin::Hide)
      .Method("OutputCallBackHandler", &GMPlugin::OutputCallBackHandler)
      .Method("Btn_DoLua", &GMPlugin::Btn_DoLua)
      .Method("Btn_DoChat", &GMPlugin::Btn_DoChat)
      .Function("DoString", &GMPlugin::DoString);
}

void GMPlugin::Wake() { instance = this; }

void GMPlugin::Start() {
  if (const Ref<Transform> canvas = transform().Find("Canvas")) {
    root = &canvas->object();
    // Hiding the panel also arms the gesture, since Update watches touches only while `root` is
    // inactive.
    root->SetActive(false);
  }
}

void GMPlugin::Update() {
  if (!root || root->activeSelf()) return;
  for (const Touch& touch : Input::touches()) {
    // Only finger 0 counts: a second finger neither restarts nor ends the timing.
    if (touch.fingerId != 0) continue;
    if (touch.phase == TouchPhase::kBegan) {
      downTime = static_cast<float>(Time::unscaledTime());
      downPos = Vector3(touch.position, 0);
    }
  }
  if (downTime >= 0 && Time::unscaledTime() - downTime > kHoldSeconds) {
    const Vector2 screen = Screen::size();
    // On a 1920 by 1080 screen the press must have begun at x >= 1536 and y >= 864. Where the
    // finger has moved since does not matter.
    if (downPos.x / screen.x >= kCorner && downPos.y / screen.y >= kCorner) {
      // Cleared before the panel opens, because Update then stops looking at touches and would
      // miss the release. After Hide, a new press is needed.
      downTime = -1;
      Show();
      return;
    }
  }
  // Releases are handled last, so a press let go in the very frame that completes the hold still
  // opens the console.
  for (const Touch& touch : Input::touches()) {
    if (touch.fingerId == 0 && touch.isOver()) downTime = -1;
  }
}

void GMPlugin::Show() {
  if (root) root->SetActive(true);
  if (alg) DoString(std::string(alg->text()));
}

void GMPlugin::Hide() {
  if (root) root->SetActive(false);
}

void GMPlugin::OutputCallBackHandler(const std::string& text) {
  if (outPut) outPut->SetText(text);
}

void GMPlugin::Btn_DoLua() {
  if (input) DoString(input->text());
}

void GMPlugin::Btn_DoChat() {
  // Doubled braces are fmt's escape for single ones. Typing say "hi" runs Rpc:gm({gm="say
  // \"hi\""}).
  if (input) DoString(fmt::format("Rpc:gm({{gm=\"{}\"}})", EscapeLuaString(input->text())));
}

std::string GMPlugin::EscapeLuaString(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '"':
        escaped += "\\\"";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        // Other control bytes as decimal escapes, three digits so that a digit after them stays apart.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          // A tab followed by the digit 1 becomes \0091, which Lua reads as byte 9 and then 1; the
          // short form \91 would be read as the character [.
          escaped += fmt::format("\\{:03d}", static_cast<unsigned char>(c));
        } else {
          // Bytes from 0x80 up, as in UTF-8 text, pass unchanged; the unsigned cast in the test
          // keeps them from counting as negative and so below 0x20.
          escaped += c;
        }
    }
  }
  return escaped;
}

void GMPlugin::DoString(const std::string& text) {
  Interpreter* lua = MainState();
  if (!lua) return;
  // A fault in the text is logged, with its traceback, and its message shows on the console, where the
  // one who typed it is looking.
  std::optional<std::string> failure;
  {
    const HeardErrors heard;
    try {
      lua->Run("module('gm_plugin',package.seeall)\r\n" + text, "gm_plugin");
    } catch (const std::exception& error) {  // Text that does not compile.
      Log::Error(error.what());
      failure = error.what();
    }
    // A compile error takes precedence over anything the hook heard.
    if (!failure) failure = heard.first();
  }
  // Shows the first line only, dropping a traceback below it; without a line break, find gives
  // npos and the whole message stays. A run without a fault leaves the output line as it was.
  if (failure && instance) instance->OutputCallBackHandler(failure->substr(0, failure->find('\n')));
}

void GMPlugin::SetGlobal(const char* name, Object* value) {
  if (Interpreter* lua = MainState()) lua->SetGlobal(name, ScriptValue::From(lua->state(), value));
}

void GMPluginBtnAction::Describe(TypeBuilder<GMPluginBtnAction, Component>& type) {
  type.Field("lua", &GMPluginBtnAction::lua, kAuthored);
}

void GMPluginBtnAction::Start() {
  if (const Ref<Button> button = object().GetComponent<Button>())
    button->onClick.AddListener(this, [this] { GMPlugin::DoString(lua); });
}

void GMPluginDropdown::Describe(TypeBuilder<GMPluginDropdown, Component>& type) {
  type.Field("luaInit", &GMPluginDropdown::luaInit, kAuthored)
      .Field("lua", &GMPluginDropdown::lua, kAuthored)
      .Field("dropdown", &GMPluginDropdown::dropdown, kAuthored);
}

// Replaces any authored `dropdown` with the one on this object. Start relies on the result when it
// adds its listener.
void GMPluginDropdown::OnEnable() {
  dropdown = object().GetComponent<Dropdown>();
  GMPlugin::SetGlobal("gm_plugin_dropdown", dropdown.get());
  GMPlugin::DoString(luaInit);
}

void GMPluginDropdown::Start() {
  if (!dropdown) return;
  dropdown->onValueChanged.AddListener(this, [this](int) {
    // The global is shared by all dropdowns of this kind, so it is set again before each run:
    // another one may have been enabled or changed since.
    GMPlugin::SetGlobal("gm_plugin_dropdown", dropdown.get());
    GMPlugin::DoString(lua);
  });
}

void GMPluginInputAction::Describe(TypeBuilder<GMPluginInputAction, Component>& type) {
  type.Field("luaInit", &GMPluginInputAction::luaInit, kAuthored)
      .Field("lua", &GMPluginInputAction::lua, kAuthored)
      .Field("t", &GMPluginInputAction::t, kAuthored);
}

void GMPluginInputAction::Wake() {
  t = object().GetComponent<InputField>();
  if (!t) return;
  // Added in Wake rather than OnEnable, so that enabling the object again does not add a second
  // listener.
  t->onValueChanged.AddListener(this, [this](const std::string&) {
    GMPlugin::SetGlobal("gm_plugin_input", t.get());
    GMPlugin::DoString(lua);
  });
}

void GMPluginInputAction::OnEnable() {
  GMPlugin::SetGlobal("gm_plugin_input", t.get());
  GMPlugin::DoString(luaInit);
}

void GMPluginToggleAction::Describe(TypeBuilder<GMPluginToggleAction, Component>& type) {
  type.Field("luaInit", &GMPluginToggleAction::luaInit, kAuthored)
      .Field("lua", &GMPluginToggleAction::lua, kAuthored)
      .Field("t", &GMPluginToggleAction::t, kAuthored);
}

void GMPluginToggleAction::Wake() {
  t = object().GetComponent<Toggle>();
  if (!t) return;
  t->onValueChanged.AddListener(this, [this](bool on) {
    // Sets `value` in the module's table, where the separate run of `lua` below finds it; it must
    // therefore come first.
    GMPlugin::DoString(on ? "value=true" : "value=false");
    GMPlugin::SetGlobal("gm_plugin_toggle", t.get());
    GMPlugin::DoString(lua);
  });
}

void GMPluginToggleAction::OnEnable() {
  GMPlugin::SetGlobal("gm_plugin_toggle", t.get());
  GMPlugin::DoString(luaInit);
}

}  // namespace wolf
