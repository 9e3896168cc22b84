/*
 * Runs asset bundles, scene loading, saved preferences and load-time hooks through the engine
 * fixture. Bundles are built in memory and opened from bytes or from files in the fixture's
 * temporary folder. Asynchronous work moves on only when a test calls Step, so checks placed
 * before and after a Step tell a request from its completion.
 */
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/files.h"
#include "engine/host/preferences.h"
#include "engine/image/texture.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using AssetsTest = EngineTest;

// The sprite test relies on the 4 by 2 size: a sprite that gives no rect gets the whole texture,
// {0, 0, 4, 2}.
Bytes TextureBundle() {
  const Data texture = Data::Table({{"$type", "Texture"}, {"image", AsText(Bitmap(4, 2).EncodePng())}});
  return BundleContent{.name = "art", .assets = {{"fur", texture}}}.Encode();
}

TEST_F(AssetsTest, BundlesShareAssetsAndUnloadWithOrWithoutThem) {
  const Data sprite = Data::Table({{"$type", "Sprite"}, {"texture", "fur"}});
  WriteFileAtomically(temp / "icons", BundleContent{"icons", {"art"}, {{"wolf", sprite}}}.Encode());
  const auto opening = Bundle::OpenAsync(temp / "icons");
  EXPECT_FALSE(opening->isDone());
  Step();
  const auto icons = opening->result<Bundle>();
  // The sprite's texture lives in "art", which is listed as a dependency but not open yet, so the
  // load fails with one error. The same load succeeds once "art" is open.
  EXPECT_FALSE(icons->Load<Sprite>("wolf"));
  EXPECT_EQ(TakeErrors("there is no asset 'fur'"), 1);

  const auto art = Bundle::OpenFromMemory(TextureBundle());
  const auto wolf = icons->Load<Sprite>("wolf");
  EXPECT_EQ(wolf->texture, art->Load<Texture>("fur"));
  EXPECT_FALSE(icons->Load<Texture>("wolf"));
  // Unload(false) leaves the loaded sprite usable, while Unload(true) destroys the texture that
  // the sprite still refers to.
  icons->Unload(false);
  art->Unload(true);
  EXPECT_EQ(wolf->rect, (Rect{0, 0, 4, 2}));
  EXPECT_TRUE(wolf->texture.isDestroyed());
}

TEST_F(AssetsTest, NoDamagedBundleOpens) {
  const Bytes good = TextureBundle();
  // Covers one flipped bit in every byte and every shorter prefix, from the empty one up to size -
  // 1.
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes flipped = good;
    flipped[i] ^= 0x10;
    WriteTree(temp.path(), {{"flipped", std::string(AsText(flipped))}});
    EXPECT_FALSE(Bundle::Open(temp / "flipped")) << i;
    EXPECT_FALSE(Bundle::OpenFromMemory(flipped)) << i;
    EXPECT_FALSE(Bundle::OpenFromMemory(Bytes(good.begin(), good.begin() + i))) << i;
  }
  EXPECT_FALSE(Bundle::Open(temp.path()));
}

TEST_F(AssetsTest, AHeldSceneLoadReplacesAllButTheSurvivors) {
  UseContent({{"resources/den.lua", "return Scene { Object { name = 'Rock' } }"},
              {"resources/Prefabs/Cub.lua", "return Object {}"}});
  const auto cub = Resources::Load<SceneObject>("Prefabs/Cub");
  EXPECT_FALSE(cub->activeInHierarchy());
  const auto kept = Instantiate(cub), lost = Instantiate(cub);
  DontDestroyOnLoad(*kept);
  std::string announced;
  SceneManager::activeSceneChanged().AddListener(
      [&](const Scene&, const Scene& next) { announced = next.name; });

  const auto load = SceneManager::LoadScene("den");
  load->allowSceneActivation = false;
  Step(3);
  // A held load stops at 0.9 and leaves the old scene's objects alive.
  EXPECT_TRUE(lost && load->progress() == 0.9f);
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone() && kept && cub && !lost && SceneObject::Find("Rock"));
  EXPECT_EQ(announced, "den");

  SceneManager::UnloadScene("resources/den");
  Step();
  EXPECT_FALSE(SceneObject::Find("Rock"));
}

TEST_F(AssetsTest, PreferencesPersistAndSurviveCorruption) {
  const auto file = temp / "save/preferences.json";
  Preferences::SetInt("wolves", 7);
  Step();
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetInt("wolves", 1), 7);

  // The closing brace is missing, so the file cannot be parsed: defaults apply and the bad file is
  // kept under another name.
  WriteFileAtomically(file, AsBytes("{\"wolves\": 7"));
  Preferences::Open(file);
  EXPECT_EQ(TakeWarnings("unreadable"), 1);
  EXPECT_EQ(Preferences::GetInt("wolves", 1), 1);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
}

int hookRuns = 0;
// Registers during static initialisation, before a test runs.
const LoadTimeHook kCountingHook{[] { ++hookRuns; }};

TEST_F(AssetsTest, LoadTimeHooksRunOnce) {
  LoadTimeHook::RunAll();
  LoadTimeHook::RunAll();
  EXPECT_EQ(hookRuns, 1);
  TakeErrors("GameAnalytics is not initialised");  // From the gameplay's own hook, which runs too.
}

}  // namespace
}  // namespace wolf::test
