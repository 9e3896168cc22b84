#pragma once

#include <string>

#include "engine/assets/bundle.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class Dropdown;
class InputField;
class Text;
class Toggle;

// A hidden console for developers. It opens when a press that began in the top-right fifth of the
// screen (in both directions) has been held for more than a second, runs its `alg` text, and lets
// typed text run as Lua in the module gm_plugin or go to the server as a GM command. Everything runs
// on the Lua host's main state; without one it does nothing.
class GMPlugin : public Component {
 public:
  static void Describe(TypeBuilder<GMPlugin, Component>& type);

  static inline Ref<GMPlugin> instance;  // The console that woke last.

  void Show();  // Activates the panel and runs `alg`.
  void Hide();  // Deactivates it, which re-arms the gesture.
  void OutputCallBackHandler(const std::string& text);
  void Btn_DoLua();  // Runs the typed text.
  // Calls Rpc:gm({gm="<typed text>"}). The text is escaped into the Lua string, so it arrives as typed
  // and can run nothing of its own.
  void Btn_DoChat();
  // Runs the text as one chunk after "module('gm_plugin',package.seeall)". A fault in it is logged, and
  // its message shows on the output line of `instance`.
  static void DoString(const std::string& text);
  // Sets a global of the main state to an object; nothing without a main state.
  static void SetGlobal(const char* name, Object* value);
  // The text as the inside of a double-quoted Lua string.
  static std::string EscapeLuaString(std::string_view text);

  Ref<SceneObject> root;  // The child "Canvas": the panel.
  Ref<TextAsset> alg;
  Ref<InputField> input;
  Ref<Text> outPut;
  Vector3 downPos{0};   // Screen pixels where the timed press began.
  float downTime = -1;  // Unscaled seconds when it began; -1 when no press is timed.

 protected:
  void Wake() override;
  void Start() override;
  void Update() override;
};

// Runs `lua` when the button of its object is clicked.
class GMPluginBtnAction : public Component {
 public:
  static void Describe(TypeBuilder<GMPluginBtnAction, Component>& type);
  std::string lua;

 protected:
  void Start() override;
};

// Exposes its dropdown as gm_plugin_dropdown; runs `luaInit` when enabled and `lua` on each change.
class GMPluginDropdown : public Component {
 public:
  static void Describe(TypeBuilder<GMPluginDropdown, Component>& type);
  std::string luaInit;
  std::string lua;
  Ref<Dropdown> dropdown;

 protected:
  void OnEnable() override;
  void Start() override;
};

// Exposes its input field as gm_plugin_input; runs `luaInit` when enabled and `lua` on each change.
class GMPluginInputAction : public Component {
 public:
  static void Describe(TypeBuilder<GMPluginInputAction, Component>& type);
  std::string luaInit;
  std::string lua;
  Ref<InputField> t;

 protected:
  void Wake() override;
  void OnEnable() override;
};

// Exposes its toggle as gm_plugin_toggle; runs `luaInit` when enabled, and on each change "value=true"
// or "value=false", then `lua`.
class GMPluginToggleAction : public Component {
 public:
  static void Describe(TypeBuilder<GMPluginToggleAction, Component>& type);
  std::string luaInit;
  std::string lua;
  Ref<Toggle> t;

 protected:
  void Wake() override;
  void OnEnable() override;
};

}  // namespace wolf
