/*
 * Checks the conversion between Lua tables and JSON text in both directions, along with the input
 * each direction refuses. Most cases run as Lua snippets whose own asserts do the checking, and
 * the encoded texts are compared after parsing, since key order is not fixed. The unescaping of
 * regular expression texts is tested separately, without the engine.
 */
#include <nlohmann/json.hpp>

#include "core/lua_host/lua_json.h"
#include "engine/base/error.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;

using LuaJsonTest = EngineTest;

TEST_F(LuaJsonTest, DecodesObjectsArraysAndLargeWholeNumbers) {
  // A null leaves a gap in the list, a dot in a key has no special meaning, and the key "1" stays
  // a string. A bare number or text at the top level gives nil, while malformed text raises an
  // error.
  Lua(R"lua(
    local list = LuaJson.decode('[1, 2.5, "x", null, true]')
    assert(list[1] == 1 and list[2] == 2.5 and list[3] == "x" and list[4] == nil and list[5] == true)
    local object = LuaJson.decode('{"a.b": {"c": [ ]}, "1": 2, "stamp": 1735000000123}')
    assert(object["a.b"].c and next(object["a.b"].c) == nil and object.a == nil)
    assert(object["1"] == 2 and object[1] == nil)
    assert(object.stamp == 1735000000123)
    assert(LuaJson.decode("42") == nil and LuaJson.decode('"text"') == nil)
    assert(not pcall(LuaJson.decode, "{broken"))
  )lua");
}

TEST_F(LuaJsonTest, EncodesListsObjectsAndWholeNumbers) {
  // Only keys running from 1 without a gap make a list: 1 and 3 give an object with text keys. An
  // empty table becomes an empty list.
  const std::pair<const char*, const char*> cases[] = {
      {"{10, 20}", R"([10,20])"},
      {"{}", "[]"},
      {"{a = 1}", R"({"a":1})"},
      {"{[1] = 'x', [3] = 'y'}", R"({"1":"x","3":"y"})"},
      {"{stamp = 1735000000123, half = 0.5, big = 2^40}",
       R"({"stamp":1735000000123,"half":0.5,"big":1099511627776})"},
      {"{nested = {{true}, {k = false}}}", R"({"nested":[[true],{"k":false}]})"},
  };
  for (const auto& [table, json] : cases) {
    const std::string encoded =
        Lua(fmt::format("return LuaJson.encode({})", table)).As<std::string>().value();
    // Keys come in iteration order, so the texts are compared as JSON values.
    EXPECT_EQ(nlohmann::json::parse(encoded), nlohmann::json::parse(json)) << table << " gave " << encoded;
    // Whole numbers must be written without a fraction, even 2^40, which is a floating-point
    // result in Lua.
    EXPECT_EQ(encoded.find(".0"), std::string::npos) << encoded;
  }
}

TEST_F(LuaJsonTest, AMixedTableIsAnObjectAndRoundTrips) {
  // Encoding a mixed table turns its whole-number keys into text, so they come back as "1" and
  // "2". ParseTable does not go through text and keeps them as numbers.
  Lua(R"lua(
    local text = LuaJson.encode({10, 20, x = "y"})
    local back = LuaJson.decode(text)
    assert(back["1"] == 10 and back["2"] == 20 and back.x == "y", text)
    local parsed = LuaJson.ParseTable({10, 20, x = "y"})
    assert(parsed[1] == 10 and parsed[2] == 20 and parsed.x == "y")
    assert(LuaJson.ParseValue(5) == 5 and LuaJson.ParseValue("s") == "s")
  )lua");
}

TEST_F(LuaJsonTest, RefusesWhatJsonCannotHold) {
  EXPECT_THAT(LuaError("local t = {}; t.self = t; LuaJson.encode(t)"), HasSubstr("holds itself"));
  EXPECT_THAT(LuaError("local t = {}; for i = 1, 200 do t = {t} end; LuaJson.encode(t)"),
              HasSubstr("deeper"));
  EXPECT_THAT(LuaError("LuaJson.decode(string.rep('[', 5000) .. string.rep(']', 5000))"),
              HasSubstr("deeper"));
  // Found by fuzzing: 129 levels decoded, but encode takes 128, so the table could not go back.
  Lua("local t = LuaJson.decode(string.rep('[', 128) .. string.rep(']', 128)); assert(LuaJson.encode(t))");
  // One level more than the 128 that the line above takes both ways.
  EXPECT_THAT(LuaError("LuaJson.decode(string.rep('[', 129) .. string.rep(']', 129))"), HasSubstr("deeper"));
  // A boolean is refused as a key, and a function as a value.
  EXPECT_THAT(LuaError("LuaJson.encode({[true] = 1})"), HasSubstr("can't parse type:boolean"));
  EXPECT_THAT(LuaError("LuaJson.encode({f = print})"), HasSubstr("can't parse type:function"));
  EXPECT_THAT(LuaError("LuaJson.encode(3)"), HasSubstr("takes a table"));
  // The same table twice, side by side, is no cycle.
  Lua("local shared = {1}; assert(LuaJson.encode({shared, shared}) == '[[1],[1]]')");
}

TEST(LuaJsonUnEscapeTest, ReplacesRegularExpressionEscapes) {
  // The forms are control letters, four hex digits after u, two after x, and octal, where 101 is
  // 65, the letter A. Two surrogate escapes join into one character, and a backslash before any
  // other character simply drops away.
  const std::pair<const char*, const char*> cases[] = {
      {R"(a\nb)", "a\nb"}, {R"(\t\\)", "\t\\"}, {R"(\u4e2d)", "中"},      {R"(\x41\101)", "AA"},
      {R"(\.\*)", ".*"},   {"plain", "plain"},  {R"(\ud83d\ude00)", "😀"}, {"\\é", "é"},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(LuaJson::UnEscape(text), plain) << text;
  // Incomplete escapes throw: a backslash with nothing after it, and a u with only two of its four
  // digits.
  EXPECT_THROW(LuaJson::UnEscape("ends\\"), Error);
  EXPECT_THROW(LuaJson::UnEscape(R"(\u12)"), Error);
}

}  // namespace
}  // namespace wolf::test
