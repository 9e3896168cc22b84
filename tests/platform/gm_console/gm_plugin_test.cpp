/*
 * Drives the in-game console as a person would: a long press opens it, typed text runs as Lua or
 * goes to the server, and its toggle and input field run small scripts. The fixture starts the
 * main Lua state, spawns a console with one widget of each kind and steps a frame to wake it. The
 * scripts share the table gm_plugin, and the tests read their traces there through Host. The last
 * test stands apart and searches the content folders for uses of the console.
 */
#include "platform/gm_console/gm_plugin.h"

#include "core/lua_host/lua_entry.h"
#include "engine/host/application.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/engine_test.h"
#include "support/folders.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace wolf::test {
namespace {

class GMPluginTest : public EngineTest {
 protected:
  GMPluginTest() {
    // The Lua state has to be up before the console is spawned, since the widgets' luaInit scripts
    // run in it as soon as they wake.
    LuaEntry::instance().lua = std::make_unique<LuaSvr>();
    LuaEntry::instance().lua->BlockInit();
    console = Spawn(R"(Object { name = 'GM', GMPlugin { input = './Canvas/Input', outPut = './Canvas/Out' },
      Object { name = 'Canvas',
        Object { name = 'Input', InputField {},
                 GMPluginInputAction { luaInit = 'inputs = (inputs or 0) + 1', lua = 'typed = gm_plugin_input.text' } },
        Object { name = 'Out', Text {} },
        Object { name = 'Switch', Toggle {},
                 GMPluginToggleAction { luaInit = 'inits = (inits or 0) + 1', lua = 'seen = value' } },
      } })")
                  ->GetComponent<GMPlugin>();
    auto alg = Make<TextAsset>();
    // This script stands for the console's own module and counts its runs; opening the console
    // runs it.
    alg->bytes = ToBytes("opened = (opened or 0) + 1");
    console->alg = alg;
    Step();
  }
  ScriptValue Host(std::string_view source) { return main().Run(source, "=test"); }
  Interpreter& main() { return LuaEntry::instance().lua->interpreter(); }
  // Leaves the finger down, so that a test can look at the console during the press. Release must
  // follow before the next press.
  void Hold(Vector2 at, float seconds) {
    Input::PostTouch(0, TouchPhase::kBegan, at);
    StepSeconds(seconds);
  }
  void Release(Vector2 at) {
    Input::PostTouch(0, TouchPhase::kEnded, at);
    Step(2);
  }

  Ref<GMPlugin> console;
};

TEST_F(GMPluginTest, AHeldPressInTheTopRightCornerOpensTheConsole) {
  ASSERT_FALSE(console->root->activeSelf());
  const Vector2 screen = Screen::size();
  const struct {
    Vector2 at;
    float held;
    bool opens;
  } cases[] = {
      {{0.7f, 0.95f}, 1.5f, false},
      {{0.9f, 0.5f}, 1.5f, false},
      {{0.9f, 0.95f}, 0.9f, false},
      {{0.9f, 0.95f}, 1.2f, true},
  };
  // The presses miss in turn by being too far left, too low and too short; the last is right in
  // all three. It has to be last, because the console stays open once it has opened. 0.9 seconds
  // is too short while 1.1, further down, is enough.
  for (const auto& press : cases) {
    Hold(press.at * screen, press.held);
    EXPECT_EQ(console->root->activeSelf(), press.opens) << press.at.x << " " << press.held;
    Release(press.at * screen);
  }
  // The widgets woke with the panel, before it was first hidden.
  Host("assert(gm_plugin.opened == 1 and gm_plugin.inits == 2)");

  console->Hide();
  Hold(Vector2(0.95f, 0.95f) * screen, 1.1f);
  EXPECT_TRUE(console->root->activeSelf()) << "hiding re-arms the gesture";
  // The module has run once for each opening. luaInit ran once at the wake and once more at each
  // of the two openings, 1 + 2 = 3.
  Host("assert(gm_plugin.opened == 2 and gm_plugin.inits == 3)");
}

TEST_F(GMPluginTest, TypedTextRunsInTheConsoleModuleAndReachesTheServerAsTyped) {
  Host("Rpc = { sent = {} }; function Rpc:gm(t) table.insert(self.sent, t.gm) end");
  SetGlobal("console", console.get());
  const auto input = console->input;
  input->SetText("x = 6 * 7");
  Lua("console:Btn_DoLua()");
  // Globals that typed code sets land in the console's table and leave the game's own globals
  // alone.
  Host("assert(gm_plugin.x == 42 and x == nil)");

  input->lineType = LineType::kMultiLineNewline;
  // Each text would change or break the call if it were pasted between quotes as it is; the last
  // closes the string and the call and goes on with code of its own. The third holds a newline,
  // hence the multi-line field.
  const std::string typed[] = {"ping", R"(a"b\c)", "line\nbreak", "\"}) os.exit() --"};
  for (const std::string& text : typed) {
    input->SetText(text);
    console->Btn_DoChat();
  }
  const auto sent = main().Run("return Rpc.sent").As<std::vector<std::string>>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(*sent, std::vector<std::string>(std::begin(typed), std::end(typed)));

  // What no field lets one type comes through the escape unchanged too.
  const std::string raw(
      "\r\0"
      "7\x1f\x7f\xe7\x8b\xbc",
      8);
  // The eight bytes include a zero followed by the digit 7. Lua reads up to three digits after a
  // backslash, so a zero escaped as a bare \0 would join the 7 and come back as the single byte 7.
  // The length is passed because the text would otherwise end at the zero.
  EXPECT_EQ(main().Run("return \"" + GMPlugin::EscapeLuaString(raw) + "\"").As<std::string>(), raw);

  Lua("console:OutputCallBackHandler('done')");
  EXPECT_EQ(console->outPut->text(), "done");
  GMPlugin::DoString("error('nope')");
  EXPECT_EQ(TakeErrors("nope"), 1);
}

// The console shows the message of an error in its text, and whoever listened to script errors before
// (a remote console) still hears it, and goes on hearing those raised elsewhere.
TEST_F(GMPluginTest, AnErrorShowsOnTheConsoleAndStillReachesTheErrorHook) {
  std::vector<std::string> heard;
  Interpreter::errorHook = [&](std::string_view line) { heard.emplace_back(line); };
  console->input->lineType = LineType::kMultiLineNewline;
  console->input->SetText("local pack = nil\nreturn pack.size");
  console->Btn_DoLua();
  EXPECT_EQ(console->outPut->text(), "[string \"gm_plugin\"]:3: attempt to index local 'pack' (a nil value)");
  ASSERT_EQ(heard.size(), 1u);
  // The hook gets the full report with its traceback, while the console shows the message alone.
  EXPECT_THAT(heard[0], testing::HasSubstr("stack traceback"));
  EXPECT_EQ(TakeErrors("attempt to index local 'pack'"), 1);

  main().Run("error('elsewhere')");
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(TakeErrors("elsewhere"), 1);
  EXPECT_THAT(console->outPut->text(), testing::HasSubstr("'pack'")) << "only the console's own text";
  Interpreter::errorHook = nullptr;
}

TEST_F(GMPluginTest, AToggleRunsItsValueFirst) {
  console->Show();
  const auto toggle = console->root->transform().Find("Switch")->object().GetComponent<Toggle>();
  toggle->SetIsOn(!toggle->isOn());
  Host("assert(gm_plugin.seen == " + std::string(toggle->isOn() ? "true" : "false") +
       " and gm_plugin_toggle ~= nil)");
  // Switched a second time so that both true and false are seen, whichever the toggle began with.
  toggle->SetIsOn(!toggle->isOn());
  Host("assert(gm_plugin.seen == " + std::string(toggle->isOn() ? "true" : "false") + ")");
}

TEST_F(GMPluginTest, AnInputFieldRunsItsTextOnEachChange) {
  console->Show();
  console->input->SetText("wolf");
  // inputs is 2 before anything is typed, from the wake and from Show; a change of text runs lua
  // but not luaInit.
  Host("assert(gm_plugin.typed == 'wolf' and gm_plugin.inputs == 2)");
}

TEST_F(GMPluginTest, WithoutAMainStateNothingRuns) {
  LuaEntry::instance().lua.reset();
  GMPlugin::DoString("error('must not run')");
  console->Show();
  // Opening the panel does not depend on a Lua state, only the scripts do.
  EXPECT_TRUE(console->root->activeSelf());
}

// Development aids live in the gallery's content only: no template, scene or script of the game names
// the console's components or the food cheat, while the gallery's console template does.
TEST(DevelopmentAidsTest, TheShippedContentCarriesNoConsoleAndNoCheat) {
  // Matches a component in a template, as in 'GMPluginToggleAction {', and one added by a script,
  // as in 'AddComponent(Test)'. The word boundary and the brace keep longer names such as
  // 'TestPanel {' out.
  const std::regex aid(R"(\b(GMPlugin\w*|Test)\s*\{|AddComponent\(\s*(GMPlugin\w*|Test)\s*\))");
  const auto uses = [&](const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".lua") continue;
      std::stringstream text;
      text << std::ifstream(entry.path()).rdbuf();
      if (std::regex_search(text.str(), aid)) found.push_back(entry.path().string());
    }
    return found;
  };
  EXPECT_THAT(uses(SourceFolder() / "content"), testing::IsEmpty());
  // Shows that the pattern does find such uses; without this, a pattern that matched nothing would
  // pass the check above.
  EXPECT_THAT(uses(SourceFolder() / "examples/gallery"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace wolf::test
