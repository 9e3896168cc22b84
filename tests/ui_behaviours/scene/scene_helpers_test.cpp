/*
 * Builds small scenes with a known picture, lets frames pass, and checks what the camera helpers
 * made of it: the blurred image, the saved screenshot, the mirrored or turned transform, the
 * renderer's material or tint. Several tests hand components to Lua as globals, so the script
 * calls are checked along with the C++ state. A screenshot takes several frames from request to
 * callback, so those tests depend on how many frames they step between asking and checking.
 * Expected log lines are taken out by their text as the tests go, which keeps later counts right.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/image/bitmap.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/ui/image.h"
#include "ui_behaviours/scene/camera_helpers.h"
#include "ui_behaviours/scene/camera_shot.h"
#include "ui_behaviours/scene/gaussian_blur.h"
#include "ui_behaviours/scene/material_helpers.h"

namespace wolf::test {
namespace {

constexpr Color32 kBlackPixel{0, 0, 0, 255};

class SceneHelpersTest : public RenderTest {
 protected:
  // A camera looking at a white quad over the right half of the view.
  Ref<Camera> HalfWhite() {
    // An orthographic size of 1 shows y from -1 to 1, and x too in the square view. The quad is 2
    // wide and centred on x = 1, so it covers x from 0 to 2 and its left edge falls on the middle
    // column.
    auto camera = AddCamera({0, 0, -5});
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = kBlack;
    AddMesh(Quad(2), Colored("Unlit/Color", kWhite), {1, 0, 0});
    return camera;
  }
};

TEST_F(SceneHelpersTest, TheBlurSoftensTheCameraImageOnSmallTextures) {
  const auto camera = HalfWhite();
  Step();
  // Two pixels left of the edge is black without the blur; the same pixel is read again once the
  // blur is on.
  EXPECT_THAT(PixelAt(kSide / 2 - 2, kSide / 2), IsColor(kBlackPixel));
  const auto blur = camera->object().AddComponent<GaussianBlur>();
  blur->downSample = 1;
  Step();
  const Color32 edge = PixelAt(kSide / 2 - 2, kSide / 2);
  // Neither black nor white: the edge has bled into this pixel. The two checks below keep the blur
  // local, since pixels near the borders must stay pure.
  EXPECT_GT(edge.r, 20);
  EXPECT_LT(edge.r, 235);
  EXPECT_THAT(PixelAt(2, kSide / 2), IsColor(kBlackPixel));
  EXPECT_THAT(PixelAt(kSide - 3, kSide / 2), IsColor({255, 255, 255, 255}));

  // With the defaults a tall screen's image is worked on at an eighth of its size.
  blur->downSample = 3;
  const auto tall = Make<RenderTexture>(1080, 1920, 0);
  const auto out = Make<RenderTexture>(1080, 1920, 0);
  // Called directly, since the square test view cannot give this size. A downSample of 3 halves
  // each side three times: 1080 / 8 = 135 and 1920 / 8 = 240.
  blur->OnRenderImage(*tall, out.get());
  EXPECT_EQ(blur->lastWorkSize, Vector2(135, 240));
  EXPECT_EQ(blur->lastPasses, 7);
  blur->fade = 0;  // Only the original then.
  Step();
  // The blur component is still on the camera; a fade of 0 alone takes its effect away.
  EXPECT_THAT(PixelAt(kSide / 2 - 2, kSide / 2), IsColor(kBlackPixel));
}

TEST_F(SceneHelpersTest, AScreenshotWritesWhatTheCameraSaw) {
  const auto camera = HalfWhite();
  const auto holder = SceneObject::Create("Shot");
  // The object is off while the component is added, so cameraForRender is set before activation.
  // The width below is read with no frame in between, so activation alone has to work it out.
  holder->SetActive(false);
  const auto shot = holder->AddComponent<CameraShot>();
  shot->cameraForRender = camera;
  holder->SetActive(true);
  EXPECT_EQ(shot->renderWidth, kSide) << "square, at the screen's height";
  Step();
  EXPECT_EQ(camera->targetTexture, shot->rt);
  SetGlobal("shot", shot.get());
  // The path is nil, so the picture goes to Screenshot.png in the save folder. The callback counts
  // its calls rather than setting a flag, so a second call would show.
  Lua("done = 0; shot:GetScreenTexture(function(failure) done = done + 1; heard = failure end, nil)");
  // After two frames the callback has not come yet, after four it has. The full disk case in the
  // next test relies on this window.
  Step(2);
  Lua("assert(done == 0)");
  Step(2);
  Lua("assert(done == 1 and heard == nil)");
  const std::string file = Application::saveFolder() + "/Screenshot.png";
  // The character before the path is a no-break space; an ordinary space here would not match the
  // logged line.
  EXPECT_EQ(TakeInfos("截屏了一张图片:\u00a0" + file), 1);
  EXPECT_EQ(TakeInfos("rt :False"), 1);
  const auto image = Bitmap::Decode(ReadFile(file));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), kSide);
  EXPECT_THAT(image->Get(kSide - 3, kSide / 2), IsColor({255, 255, 255, 255}));
  EXPECT_THAT(image->Get(2, kSide / 2), IsColor(kBlackPixel));
  EXPECT_EQ(image->Get(2, kSide / 2).a, 255);
  // An RGB picture: 8 bits a channel and colour type 2, with no alpha channel at all.
  const std::string png(AsText(ReadFile(file)));
  // A PNG opens with an 8-byte signature and a 4-byte length, so the chunk name is at 8 + 4 = 12
  // and its data at 16. Width and height take 4 bytes each, which puts the bit depth at 24 and the
  // colour type at 25. The size is asserted first because those bytes are read by index.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);

  // The texture can be shown in a raw image.
  const auto raw = Spawn("Object { Canvas {}, RawImage {} }")->GetComponent<RawImage>();
  shot->RenderUIRawTexture(raw.get());
  // The pointers are compared: the raw image must hold the shot's own texture, not a copy.
  EXPECT_EQ(raw->texture(), shot->rt.get());
}

// A capture that cannot be written tells its callback why, and logs it; the next one works again.
TEST_F(SceneHelpersTest, AScreenshotThatCannotBeWrittenSaysSo) {
  const auto shot = SceneObject::Create("Shot");
  shot->SetActive(false);
  shot->AddComponent<CameraShot>()->cameraForRender = HalfWhite();
  shot->SetActive(true);
  SetGlobal("shot", shot->GetComponent<CameraShot>().get());
  Step();
  std::filesystem::create_directories(temp / "a folder");
  WriteFileAtomically(temp / "a file", Bytes{});
  // Two paths that cannot become a file: one is already a folder, the other lies below a plain
  // file. The second string is the part of the path that the failure text has to mention.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {temp / "a folder", "a folder"}, {temp / "a file" / "Screenshot.png", "a file"}};
  for (const auto& [path, named] : cases) {
    SCOPED_TRACE(path.string());
    // A success passes nil, which is stored as 'none'. So heard stays nil only if no call came,
    // and the C++ side reads that as "not called".
    Lua(fmt::format(
        "heard = nil; shot:GetScreenTexture(function(failure) heard = failure or 'none' end, '{}')",
        path.string()));
    Step(4);
    const std::string heard = Lua("return heard").As<std::string>().value_or("not called");
    EXPECT_THAT(heard, testing::HasSubstr("cannot write"));
    EXPECT_THAT(heard, testing::HasSubstr(named));
    // Taking the message also removes it, so the count is 1 again for the next path.
    EXPECT_EQ(TakeErrors("cannot write"), 1);
    TakeInfos("rt :");
  }
  // The failed capture has to leave the folder that was in its way.
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a folder"));

  // A full disk: no file may grow past 0 bytes while the capture is written.
  std::signal(SIGXFSZ, SIG_IGN);  // The write fails with EFBIG instead of ending the process.
  // The old limits are kept because the setting holds for the whole process, the test runner
  // included.
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  Lua(fmt::format("heard = nil; shot:GetScreenTexture(function(failure) heard = failure or 'none' end, '{}')",
                  (temp / "full.png").string()));
  // Two frames pass under the normal limit and the next two under a limit of 0, so that the end of
  // the capture, in the third or fourth frame, meets the full disk.
  Step(2);
  // Only the soft limit drops to 0. The hard limit stays, as a process without privileges could
  // not raise it again afterwards.
  const rlimit full{0, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  Step(2);
  // Restored before the checks, so that later writes, the last capture's among them, are not
  // caught by it.
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_THAT(Lua("return heard").As<std::string>().value_or("not called"),
              testing::HasSubstr("File too large"));
  EXPECT_EQ(TakeErrors("cannot write"), 1);
  // The failure must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(temp / "full.png"));
  TakeInfos("rt :");
  // The same component, after three failed captures, still has to take a good one.
  Lua(fmt::format("heard = nil; shot:GetScreenTexture(function(failure) heard = failure or 'none' end, '{}')",
                  (temp / "shot.png").string()));
  Step(4);
  EXPECT_EQ(Lua("return heard").As<std::string>(), "none");
  EXPECT_TRUE(std::filesystem::exists(temp / "shot.png"));
  TakeInfos("");
}

// Whatever happens to a capture while it waits, its callback comes once: switched off, or asked for
// while off, it is still taken (the texture outlives the switch); destroyed, it says so, and so does a
// request that a later one replaced before its picture was taken.
TEST_F(SceneHelpersTest, EveryScreenshotRequestIsAnswered) {
  const auto camera = HalfWhite();
  // Each request gets a table of its own, so the answers to two requests can be told apart. Ask
  // reads the global shot when it is called, so one definition serves every shot made below.
  Lua(R"(
    function Ask(path)
      local asked = { calls = 0 }
      shot:GetScreenTexture(function(failure)
        asked.calls = asked.calls + 1
        asked.heard = failure or 'none'
      end, path)
      return asked
    end
  )");
  // The name also serves as the picture's file name. A heard of 'none' means that a picture was
  // written; any other text is part of the failure passed to the callback.
  const struct {
    const char* name;
    const char* before;  // Lua, before the request.
    int steps;           // Frames between the request and `after`.
    const char* after;
    const char* heard;
  } cases[] = {
      {"switched off in its wait", "", 1, "shot.sceneObject:SetActive(false)", "none"},
      {"asked for while off", "shot.sceneObject:SetActive(false)", 0, "", "none"},
      {"disabled in its wait", "", 1, "shot.enabled = false", "none"},
      {"destroyed in its wait", "", 0, "Engine.Destroy(shot.sceneObject)", "destroyed"},
      {"destroyed once armed", "", 1, "Engine.Destroy(shot.sceneObject)", "destroyed"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const auto holder = SceneObject::Create("Shot");
    holder->SetActive(false);
    holder->AddComponent<CameraShot>()->cameraForRender = camera;
    holder->SetActive(true);
    SetGlobal("shot", holder->GetComponent<CameraShot>().get());
    Step();
    const std::filesystem::path file = temp / fmt::format("{}.png", each.name);
    Lua(each.before);
    Lua(fmt::format("asked = Ask('{}')", file.string()));
    Step(each.steps);
    Lua(each.after);
    // More than the four frames in which the first screenshot test gets its answer, so a second
    // call of the callback would be counted too.
    Step(6);
    EXPECT_EQ(Lua("return asked.calls").As<int>(), 1);
    EXPECT_THAT(Lua("return asked.heard").As<std::string>().value_or("not called"),
                testing::HasSubstr(each.heard));
    const bool taken = std::string_view(each.heard) == "none";
    EXPECT_EQ(std::filesystem::exists(file), taken);
    // A failed EXPECT does not end the test, so the file is looked for again before it is read.
    if (taken && std::filesystem::exists(file)) {
      const auto image = Bitmap::Decode(ReadFile(file));
      ASSERT_TRUE(image);
      EXPECT_THAT(image->Get(kSide - 3, kSide / 2), IsColor({255, 255, 255, 255})) << "what the camera saw";
      EXPECT_THAT(image->Get(2, kSide / 2), IsColor(kBlackPixel));
    }
    TakeInfos("");
    // The two destroyed cases have already lost their object, and the reference then tests false.
    // The others are removed here, since all cases share one camera.
    if (holder) Destroy(holder.get());
    Step();
  }

  // Two requests in one frame make one picture, the later's; the earlier is told it was replaced.
  const auto holder = SceneObject::Create("Shot");
  holder->AddComponent<CameraShot>()->cameraForRender = camera;
  SetGlobal("shot", holder->GetComponent<CameraShot>().get());
  Step();
  // Both requests are made in one script call, so no frame can pass between them.
  Lua(fmt::format("first, second = Ask('{}'), Ask('{}')", (temp / "first.png").string(),
                  (temp / "second.png").string()));
  Step(6);
  Lua("assert(first.calls == 1 and second.calls == 1, 'each once')");
  EXPECT_THAT(Lua("return first.heard").As<std::string>().value_or("not called"),
              testing::HasSubstr("replaced"));
  EXPECT_EQ(Lua("return second.heard").As<std::string>(), "none");
  EXPECT_FALSE(std::filesystem::exists(temp / "first.png"));
  EXPECT_TRUE(std::filesystem::exists(temp / "second.png"));
  TakeInfos("");

  // A callback that asks again when told of the destruction meets an error, not an endless retry.
  Lua(R"(
    retries = 0
    local function again() retries = retries + 1; shot:GetScreenTexture(again, nil) end
    shot:GetScreenTexture(again, nil)
    Engine.Destroy(shot.sceneObject)
  )");
  Step(2);
  // The destruction answers the waiting request, so again runs once. Its new request raises an
  // error inside the callback, which is logged and brings no further call.
  Lua("assert(retries == 1, retries)");
  EXPECT_EQ(TakeErrors("takes no more captures"), 1);
}

TEST_F(SceneHelpersTest, ScaleSignsFacingAndMaterials) {
  // A mirrored parent: the local x scale is flipped once.
  const auto parent =
      Spawn("Object { name = 'Mirror', scale = { -2, 1, 1 }, Object { name = 'Kid', ForceScale {} } }");
  Step();
  const Transform& kid = parent->transform().GetChild(0);
  EXPECT_EQ(kid.localScale(), Vector3(-1, 1, 1));
  // The child's own -1 and the parent's -2 multiply to 2, so its scale in the world is positive.
  EXPECT_GT(kid.lossyScale().x, 0);
  Step();
  // A flip on every frame would be back at 1 now.
  EXPECT_EQ(kid.localScale(), Vector3(-1, 1, 1));

  const auto camera = AddCamera({0, 0, -5}, {10, 30, 0});
  const auto face = Spawn("Object { FaceToCamera {} }")->GetComponent<FaceToCamera>();
  SetGlobal("face", face.get());
  SetGlobal("camera", camera.get());
  Lua("face:SetCamera(camera)");
  // SetCamera turns the object at once, without a frame; the camera's later turn is followed when
  // a frame passes.
  EXPECT_THAT(face->transform().eulerAngles(), IsNear(Vector3(10, 30, 0), 0.01f));
  camera->transform().SetEulerAngles({0, 90, 0});
  Step();
  EXPECT_THAT(face->transform().eulerAngles(), IsNear(Vector3(0, 90, 0), 0.01f));

  const auto red = Colored("Unlit/Color", {1, 0, 0, 1});
  const auto mesh = AddMesh(Quad(1), Colored("Unlit/Color", kWhite), {0, 0, 0});
  const auto switcher = mesh->object().AddComponent<MaterialSwitcher>();
  switcher->mats = {red};
  SetGlobal("switcher", switcher.get());
  // The list holds one material, so index 1 is past the end and gives nil, while index 0 is
  // applied. A negative index raises an error instead, as checked below.
  Lua("assert(switcher:SwitchMat(1) == nil and switcher:SwitchMat(0) ~= nil and switcher.index == 0)");
  EXPECT_EQ(mesh->sharedMaterial(), red.get());
  EXPECT_NE(LuaError("switcher:SwitchMat(-1)").find("no material"), std::string::npos);

  const auto scroll = mesh->object().AddComponent<UVAnimation>();
  scroll->uSpeed = 0.5f;
  StepSeconds(1);
  EXPECT_NEAR(mesh->sharedMaterial()->GetTextureOffset("_MainTex").x, 0.5f, 0.02f);
  EXPECT_NE(mesh->sharedMaterial(), red.get()) << "it scrolls a copy of its own";
}

TEST_F(SceneHelpersTest, DarkModeTintsOnlyTheRelitRenderers) {
  // The list is static and the renderers refer to it by index, so it has to hold an entry for
  // index 0.
  LightmapSettings::lightmaps = {LightmapData{Make<Texture>(Bitmap(2, 2, {128, 128, 128, 255}))}};
  const auto baked = AddMesh(Quad(1), Colored("Lit", kWhite), {0, 0, 0}, "Baked");
  const auto copy = AddMesh(Quad(1), Colored("Lit", kWhite), {1, 0, 0}, "Copy");
  baked->lightmapIndex = copy->lightmapIndex = 0;
  copy->lightmapScaleOffset = {0.5f, 0.5f, 0, 0};
  const auto holder = SceneObject::Create("Holder");
  baked->transform().SetParent(&holder->transform());
  copy->transform().SetParent(&holder->transform());
  // Switched off first, so that the component's activation waits until both renderers have been
  // collected and one has lost its index.
  holder->SetActive(false);
  const auto collect = holder->AddComponent<LightMapCollect>();
  collect->Collect();
  ASSERT_EQ(collect->data.size(), 2);
  collect->NormalColor = kWhite;
  collect->DarkColor = {0.2f, 0.2f, 0.2f, 1};
  copy->lightmapIndex = -1;  // As a copy made at run time has lost it.
  holder->SetActive(true);
  Step();
  // The renderer that kept its index gets no property block, and dark mode passes it by. The one
  // that lost it gets the lightmap placement and the tint through its block.
  EXPECT_FALSE(baked->HasPropertyBlock());
  EXPECT_EQ(copy->propertyBlock().GetVector(Shader::PropertyToID("_LightmapST")), Vector4(0.5f, 0.5f, 0, 0));
  SetGlobal("collect", collect.get());
  Lua("collect:SetDarkMode(true)");
  EXPECT_EQ(copy->propertyBlock().GetColor(Shader::PropertyToID("_MainColor")), Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_FALSE(baked->HasPropertyBlock());
  Lua("collect:SetDarkMode(false)");
  EXPECT_EQ(copy->propertyBlock().GetColor(Shader::PropertyToID("_MainColor")), kWhite);
  EXPECT_EQ(copy->propertyBlock().GetVector(Shader::PropertyToID("_LightmapST")), Vector4(0.5f, 0.5f, 0, 0))
      << "the rest stays";
}

}  // namespace
}  // namespace wolf::test
