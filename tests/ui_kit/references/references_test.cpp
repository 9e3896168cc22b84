/*
 * Pins how two script-facing lookup components answer by key, and what they log when they cannot.
 * ReferGameObjects pairs a list of names with a list of references by position. Its tests copy a
 * spawned tree, look keys up, then release the holder and look again. ReferHashMap picks a value
 * from each entry according to the entry's type string. Log checks follow the lookups that cause
 * them, so a changed message or an extra one fails beside its cause.
 */
#include "support/engine_test.h"
#include "ui_kit/references/refer_game_objects.h"
#include "ui_kit/references/refer_hash_map.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;

class ReferencesTest : public EngineTest {};

TEST_F(ReferencesTest, AHolderNamesThePartsOfItsInstance) {
  // The names outnumber the references on purpose: the second "title" has no partner, and "gone"
  // is paired with an empty reference.
  const auto row = Spawn(R"(Object { name = "Row",
    Object { name = "Title" }, Object { name = "Icon", Transform {} },
    ReferGameObjects { names = { "title", "icon", "gone", "title" }, monos = { ref("./Title"), ref("./Icon", "Transform"), false } } })");
  const Ref<ReferGameObjects> holder = Instantiate(row)->GetComponent<ReferGameObjects>();
  // References inside the tree point into the copy.
  EXPECT_EQ(holder->Get("title"), &holder->transform().Find("Title")->object());
  // The reference named the Transform, so the component itself comes back, where "title" gave a
  // scene object.
  EXPECT_EQ(holder->Get("icon"), holder->transform().Find("Icon").get());
  // Length counts the three references, not the four names, while HasKey looks at the names and
  // accepts "gone" despite its empty reference.
  EXPECT_EQ(holder->Length(), 3);
  EXPECT_TRUE(holder->HasKey("gone"));

  EXPECT_FALSE(holder->Get("missing"));
  EXPECT_THAT(TakeLog(LogLevel::kWarning),
              testing::ElementsAre("Row(Clone)ReferGameObjects : not found the key [missing]"));
  EXPECT_FALSE(holder->Get("gone"));
  EXPECT_EQ(TakeWarnings("no reference for the key [gone]"), 1);

  // Releasing drops the references once and leaves the objects and the names.
  const Ref<Object> title = holder->Get("title");
  // The second call must change nothing. After release even a name that HasKey still accepts
  // yields null, with a warning of its own.
  holder->Destroy();
  holder->Destroy();
  EXPECT_TRUE(holder->isDestroyed);
  EXPECT_EQ(holder->Length(), 0);
  EXPECT_TRUE(holder->HasKey("title"));
  EXPECT_TRUE(title);
  EXPECT_FALSE(holder->Get("title"));
  EXPECT_EQ(TakeWarnings("released"), 1);
}

TEST_F(ReferencesTest, ScriptsKeepValuesOnAHolder) {
  const auto holder = SceneObject::Create("Panel")->AddComponent<ReferGameObjects>();
  holder->names = {"self"};
  holder->monos->push_back(&holder->object());
  SetGlobal("holder", holder);
  // Saving under a used key replaces the value, so count reads 3, and an unknown key gives nil.
  // After both destroy calls the holder is released, yet its scene object lives on.
  Lua(R"(
    assert(holder:Get("self") == holder.sceneObject and holder.Length == 1 and holder:HasKey("self"))
    holder:SaveCache("state", { count = 2 })
    holder:SaveCache("state", { count = 3 })
    assert(holder:GetCache("state").count == 3 and holder:GetCache("other") == nil)
    TGUIUtils.Destroy_Object(holder.sceneObject)
    TGUIUtils.Destroy_ReferGameObject(holder)
    assert(holder.isDestroyed and holder.monos == nil and Engine.IsAlive(holder.sceneObject))
  )");
  // Destroying its object releases a holder too.
  const auto other = SceneObject::Create("Other")->AddComponent<ReferGameObjects>();
  DestroyImmediate(&other->object());
}

TEST_F(ReferencesTest, AHashMapAnswersByTheTypeOfEachEntry) {
  const auto object = Spawn(R"(Object { name = "Settings", ReferHashMap { values = {
    { type = "int", key = "lives", intValue = 3, stringValue = "three" },
    { type = "float", key = "speed", floatValue = 2.5, stringValue = "fast" },
    { type = "bool", key = "sound", boolValue = true },
    { type = "string", key = "title", stringValue = "Den" },
    { type = "colour", key = "tint" },
    { type = "int", key = "lives", intValue = 9 } } } })");
  const Ref<ReferHashMap> map = object->GetComponent<ReferHashMap>();
  EXPECT_EQ(map->Get("lives"), Data(3));
  EXPECT_EQ(TakeErrors("Duplicate ReferHashMapKeyValue Key Error lives"), 1);
  // Only "int" leaves the string field here: "speed" answers "fast" rather than 2.5, and "sound",
  // which sets no stringValue, answers "tmp".
  EXPECT_EQ(map->Get("speed"), Data("fast"));
  EXPECT_EQ(map->Get("sound"), Data("tmp"));
  EXPECT_EQ(map->Get("title"), Data("Den"));
  // An entry of an unsupported type is reported exactly like a key that does not exist.
  for (const char* key : {"tint", "missing"}) {
    EXPECT_TRUE(map->Get(key).isNil());
    EXPECT_EQ(TakeErrors(std::string("Cant Find ReferHashMapKeyValue Key Error ") + key), 1);
  }
  // The lookup is built once.
  map->values.clear();
  EXPECT_EQ(map->Get("title"), Data("Den"));

  SetGlobal("map", map);
  Lua(R"(
    assert(map:Get("lives") == 3 and map:Get("speed") == "fast")
    local entry = ReferHashMapKeyValue()
    assert(entry.type == "string" and entry.key == "tmp" and entry.intValue == 0)
    assert(table.concat(ReferHashMapKeyValue.allTypeString, ",") == "string,int,float,bool")
  )");
}

}  // namespace
}  // namespace wolf::test
