/*
 * Draws small scenes with the real renderer and compares pixels, draw call counts and log messages
 * with what the scene should give. The usual path is to add a camera and meshes, call Step to
 * render a frame, then read the window or a target texture. A change to a material, a light or a
 * setting shows up after the next Step, so the tests step again between changes. Pixel rows count
 * upward from the bottom, which lets results of WorldToScreenPoint index a screenshot directly.
 * Colours that come from blending or rounding are compared with a tolerance.
 */
#include "engine/base/error.h"
#include "engine/render/graphics.h"
#include "engine/render/render_fixture.h"
#include "engine/render/static_batching.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/scene_object.h"

namespace wolf::test {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};
constexpr Color32 kBlackPixel{0, 0, 0, 255};

TEST_F(RenderTest, ALitCubeShowsItsLitAndShadedSides) {
  // The pitch is atan(2 / 4), about 26.57 degrees, which aims the camera at the origin from 2 up
  // and 4 back.
  AddCamera({0, 2, -4}, {26.57f, 0, 0});
  AddSun({50, 30, 0});
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  AddMesh(Cube(2), Colored("Lit", {1, 0, 0, 1}), {});
  Step();
  const Bitmap image = Screenshot();
  EXPECT_THAT(image.Get(1, 1), IsColor(kBlackPixel));
  const Color32 front = image.Get(kSide / 2, kSide / 2 - 8), top = image.Get(kSide / 2, kSide / 2 + 6);
  EXPECT_GT(front.r, 60);
  // Light multiplies the material's colour, so a pure red surface stays without green under white
  // light and grey ambient.
  EXPECT_EQ(front.g, 0);
  EXPECT_NE(front.r, top.r);                      // Two faces at different angles to the sun.
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 4);  // The cube, its shadow and the shadow's two blur passes.
  // Takes away the shadow's draw and its two blur passes, leaving the cube's own.
  RenderSettings::groundShadows = false;
  Step();
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
}

TEST_F(RenderTest, AShaderThatDoesNotCompileIsLoggedWithItsLineAndDrawsMagenta) {
  auto broken = Make<Shader>();
  broken->SetName("Test/Broken");
  // The fault is in the sixth line counted from the top of the whole source, comment and section
  // markers included. The log must give that number, not one relative to the fragment section or
  // to code the engine puts in front.
  broken->source =
      "// A test shader.\n#vertex\nvoid main() { gl_Position = wp_ObjectToClip(a_position); }\n"
      "#fragment\nvoid main() {\n  wp_FragColor = vec4(1.0) +;\n}\n";
  AddCamera({0, 0, -3});
  AddMesh(Cube(2), Make<Material>(broken.get()), {});
  // Two frames, so that an error logged on each draw would be counted twice.
  Step(2);
  EXPECT_EQ(TakeErrors("shader 'Test/Broken' line 6"), 1);  // Once, not every frame.
  EXPECT_THAT(Centre(), IsColor(kMagenta));
  EXPECT_FALSE(broken->isSupported());
}

TEST_F(RenderTest, AMissingShaderIsWarnedAboutAndDrawsMagenta) {
  AddCamera({0, 0, -3});
  // An unknown name still yields a usable material, so a missing shader costs a warning and not a
  // crash.
  AddMesh(Cube(2), Material::FromShaderName("No/Such"), {});
  Step();
  EXPECT_EQ(TakeWarnings("there is no shader 'No/Such'"), 1);
  EXPECT_THAT(Centre(), IsColor(kMagenta));
}

TEST_F(RenderTest, CullingLeavesOutWhatNoCameraSees) {
  AddCamera({0, 0, -5});
  auto ahead = AddMesh(Cube(), Colored("Unlit/Color", kWhite), {0, 0, 0});
  // Each of the next three fails a different limit of the view: this one lies behind the camera,
  // the second far to the side, the third at a depth of 2005.
  auto behind = AddMesh(Cube(), Colored("Unlit/Color", kWhite), {0, 0, -10});
  auto aside = AddMesh(Cube(), Colored("Unlit/Color", kWhite), {40, 0, 0});
  auto far = AddMesh(Cube(), Colored("Unlit/Color", kWhite), {0, 0, 2000});
  Step();
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(aside->isVisible());
  EXPECT_FALSE(far->isVisible());
  EXPECT_EQ(Graphics::lastFrame().culled, 3);
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
}

TEST_F(RenderTest, CamerasDrawByDepthAndOnlyTheirLayers) {
  Layers::Define(8, "Props");
  auto back = AddCamera({0, 0, -3}, {}, "Back");
  back->depth = 0;
  // Inverting the single bit gives every layer but 8, so the two masks share no layer.
  back->cullingMask = LayerMask{~LayerMask::Only(8).bits};
  auto front = AddCamera({0, 0, -3}, {}, "Front");
  front->depth = 1;
  // Clearing depth alone keeps the colours that the back camera has already drawn.
  front->clearFlags = CameraClearFlags::kDepth;
  front->cullingMask = LayerMask::Only(8);
  front->rect = {0.5f, 0, 0.5f, 1};  // Only the right half.
  auto prop = AddMesh(Cube(2), Colored("Unlit/Color", {0, 0, 1, 1}), {0, 0, 0}, "Prop");
  prop->object().SetLayer(8);
  // Seen by the back camera alone, and large enough to fill its view behind the place of the prop.
  AddMesh(Quad(20), Colored("Unlit/Color", {1, 0, 0, 1}), {0, 0, 5}, "Wall");
  Step();
  // The back camera sees the red wall and not the prop; the front one adds the prop on its half.
  EXPECT_THAT(PixelAt(kSide / 2 - 4, kSide / 2), IsColor(kRed));
  EXPECT_THAT(PixelAt(kSide / 2 + 4, kSide / 2), IsColor({0, 0, 255, 255}));
  EXPECT_THAT(Camera::allCameras(), testing::ElementsAre(back, front));
}

TEST_F(RenderTest, TheMainCameraIsTheEnabledOneTagged) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto plain = AddCamera({});
  auto tagged = AddCamera({});
  tagged->object().tag = "MainCamera";
  // No Step comes between the changes and the questions, so the answer must follow the tag and the
  // enabled state at once.
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, ACameraIsCurrentWhileItDrawsAndTellsWhenItHasDrawn) {
  auto first = AddCamera({}, {}, "First");
  auto second = AddCamera({}, {}, "Second");
  // A lower depth draws earlier, so Second draws before First although it was added later.
  second->depth = -1;
  std::vector<std::string> drawn;
  Camera::onPostRender().AddListener([&](Camera& camera) {
    EXPECT_EQ(Camera::current(), &camera);
    drawn.push_back(camera.name());
    // First is destroyed in the middle of the frame, after Second has drawn and before its own
    // turn. The loop over the cameras must notice this and skip it, which is why its name is
    // missing below.
    if (&camera == second.get()) DestroyImmediate(&first->object());  // A listener may end the others.
  });
  Step();
  EXPECT_THAT(drawn, testing::ElementsAre("Second"));
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderTest, ScreenWorldAndRayConversionsAgree) {
  auto perspective = AddCamera({1, 2, -10}, {10, 20, 0});
  auto orthographic = AddCamera({0, 0, -10}, {}, "Ortho");
  orthographic->orthographic = true;
  // This is half the view's height: 4 units cover the 32 pixels from the middle to the top, so y =
  // 4 lands on 64.
  orthographic->orthographicSize = 4;
  for (Camera* camera : {perspective.get(), orthographic.get()}) {
    SCOPED_TRACE(camera->name());
    for (const Vector3& world : {Vector3(0), Vector3(1, -2, 3), Vector3(-2, 1, 8)}) {
      // The z of a screen point is the depth in world units in front of the camera. Without it the
      // way back to the world would be ambiguous.
      const Vector3 screen = camera->WorldToScreenPoint(world);
      EXPECT_THAT(camera->ScreenToWorldPoint(screen), IsNear(world, 1e-3f));
      const Ray ray = camera->ScreenPointToRay(screen);
      // For a direction of length 1, the length of this cross product is the distance of the point
      // from the ray's line.
      EXPECT_LT(glm::length(glm::cross(world - ray.origin, ray.direction)), 1e-3f);
    }
    EXPECT_THAT(
        camera->WorldToViewportPoint(camera->transform().position() + camera->transform().forward() * 5.0f),
        IsNear(Vector3(0.5f, 0.5f, 5)));
  }
  // Four units up is the top edge of the orthographic view.
  EXPECT_THAT(orthographic->WorldToScreenPoint({0, 4, 0}), IsNear(Vector3(32, 64, 10)));
}

TEST_F(RenderTest, CopiesInstancesAndPropertyBlocksLeaveTheSharedMaterialAlone) {
  AddCamera({0, 0, -5});
  auto shared = Colored("Unlit/Color", {1, 0, 0, 1});
  auto left = AddMesh(Cube(1.5f), shared, {-1, 0, 0});
  auto right = AddMesh(Cube(1.5f), shared, {1, 0, 0});
  auto block = Make<MaterialPropertyBlock>();
  block->SetColor("_Color", {0, 1, 0, 1});
  right->SetPropertyBlock(block);
  // The change comes before the frame is drawn, so a renderer that held on to the block itself
  // would show blue.
  block->SetColor("_Color", {0, 0, 1, 1});  // The renderer kept a copy.
  Step();
  const int leftX = kSide / 2 - 7, rightX = kSide / 2 + 7;
  EXPECT_THAT(PixelAt(leftX, kSide / 2), IsColor(kRed));
  EXPECT_THAT(PixelAt(rightX, kSide / 2), IsColor({0, 255, 0, 255}));

  // The first call to material() gives the renderer an instance of its own and draws with it from
  // then on. Use sharedMaterial() to look without making one.
  Material* own = left->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(left->material(), own);  // Made once.
  own->SetColor({1, 1, 0, 1});
  // The copy starts from the shared material's values, but keywords set on it afterwards must not
  // reach back.
  auto copy = Make<Material>(*shared);
  copy->EnableKeyword("X");
  Step();
  EXPECT_THAT(PixelAt(leftX, kSide / 2), IsColor({255, 255, 0, 255}));
  EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(shared->IsKeywordEnabled("X"));
  // Reads the renderer's values into a block of the caller's. It holds green, the colour at the
  // time of SetPropertyBlock.
  MaterialPropertyBlock back;
  right->GetPropertyBlock(back);
  EXPECT_EQ(back.GetColor("_Color"), (Color{0, 1, 0, 1}));
  DestroyImmediate(&left->object());
  EXPECT_FALSE(own->isAlive());  // The instance goes with its renderer.
}

TEST_F(RenderTest, KeywordsPickVariantsAndTheLevelOfDetailPicksAFallback) {
  auto shader = Make<Shader>();
  shader->SetName("Test/Variants");
  // The source writes fixed colours and ignores the material's, so blue and green tell the
  // variants apart, and red can come from the fallback alone.
  shader->source =
      "#pragma keywords _GREEN\n#pragma lod 300\n#pragma fallback Unlit/Color\n"
      "#vertex\nvoid main() { gl_Position = wp_ObjectToClip(a_position); }\n"
      "#fragment\nvoid main() {\n#ifdef _GREEN\n  wp_FragColor = vec4(0.0, 1.0, 0.0, 1.0);\n#else\n"
      "  wp_FragColor = vec4(0.0, 0.0, 1.0, 1.0);\n#endif\n}\n";
  AddCamera({0, 0, -3});
  auto material = Make<Material>(shader.get());
  material->SetColor({1, 0, 0, 1});
  AddMesh(Cube(2), material, {});
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 0, 255, 255}));
  material->EnableKeyword("_GREEN");
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 255, 0, 255}));
  // The shader asks for level 300, and 200 is below that, so the fallback is drawn.
  Shader::globalMaximumLOD = 200;
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));  // The fallback, with the material's own colour.
  // Now the shader's own limit is the one below 300 while the global one allows everything. Either
  // limit is enough to bring in the fallback.
  shader->maximumLOD = 100;
  Shader::globalMaximumLOD = INT32_MAX;
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));
}

TEST_F(RenderTest, TransparentThingsDrawBySortingOrderThenBackToFront) {
  AddCamera({0, 0, -5});
  auto near = AddMesh(Quad(2), Colored("Unlit/Transparent", {1, 0, 0, 1}), {0, 0, 0}, "Near");
  auto far = AddMesh(Quad(2), Colored("Unlit/Transparent", {0, 0, 1, 1}), {0, 0, 1}, "Far");
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));  // Back to front: the nearer one last.
  // The sorting order outranks distance. For blue to cover red from behind, the nearer quad must
  // not have left a depth value that rejects it.
  far->sortingOrder = 5;
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 0, 255, 255}));
  near->sharedMaterial()->SetColor({1, 0, 0, 0.5f});
  // Puts the far quad first again, now by its order, so that the half-transparent red has blue
  // beneath it: 0.5 * 255 of each gives about 128 and 127.
  far->sortingOrder = -5;
  Step();
  EXPECT_THAT(Centre(), IsColor({128, 0, 127, 255}, 4));
}

// Blending is set up by the first transparent draw of a frame even when an opaque one came first.
TEST_F(RenderTest, HalfTransparentThingsBlendOverOpaqueOnes) {
  AddCamera({0, 0, -5});
  // Opaque, so it draws before the glass and provides the blue that shows through at half
  // strength.
  AddMesh(Quad(4), Colored("Unlit/Color", {0, 0, 1, 1}), {0, 0, 1}, "Wall");
  AddMesh(Quad(2), Colored("Unlit/Transparent", {1, 0, 0, 0.5f}), {0, 0, 0}, "Glass");
  Step();
  EXPECT_THAT(Centre(), IsColor({128, 0, 127, 255}, 4));
}

TEST_F(RenderTest, FogFadesDistantThingsIntoItsColour) {
  AddCamera({0, 0, -5});
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 1, 0, 1};
  RenderSettings::fogStartDistance = 5;
  RenderSettings::fogEndDistance = 15;
  // The wall is 10 away from the camera, and (10 - 5) / (15 - 5) = 0.5 gives equal parts of red
  // and green.
  auto wall = AddMesh(Quad(40), Colored("Unlit/Color", {1, 0, 0, 1}), {0, 0, 5});
  Step();
  EXPECT_THAT(Centre(), IsColor({128, 127, 0, 255}, 4));  // Halfway into the fog.
  // At a distance of 25 the wall is past the end of the fog. The share has to stop at 1, leaving
  // the pure fog colour.
  wall->transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 255, 0, 255}));
}

TEST_F(RenderTest, CastersShadowTheGroundBelowThemAlongTheLight) {
  AddCamera({0, 8, -8}, {45, 0, 0});
  AddSun({60, 180, 0}, 0.8f);  // From behind the box, so that its shadow falls toward the camera.
  // Without ambient light the shaded spot has nothing to brighten it, which keeps the two
  // thresholds far apart.
  RenderSettings::ambientLight = kBlack;
  auto camera = Camera::allCameras()[0];
  auto ground = AddMesh(Cube(1), Colored("Lit", kWhite), {0, -0.5f, 0}, "Ground");
  ground->transform().SetLocalScale({40, 1, 40});
  // Leaves the box as the one caster, so any darkening of the ground comes from it.
  ground->castShadows = false;
  auto box = AddMesh(Cube(2), Colored("Lit", kWhite), {3, 1, 0}, "Box");
  Step();
  // The light falls at 60 degrees, so a box 2 high throws a shadow 2 / tan(60), about 1.15 long.
  // From its face at z = -1 that reaches to about -2.15, and -1.6 lies inside. The open point
  // mirrors it at x = -3, beyond the box's side.
  const Vector3 under = camera->WorldToScreenPoint({3, 0, -1.6f});
  const Vector3 open = camera->WorldToScreenPoint({-3, 0, -1.6f});
  const Bitmap image = Screenshot();
  const Color32 shaded = image.Get(static_cast<int>(under.x), static_cast<int>(under.y));
  const Color32 lit = image.Get(static_cast<int>(open.x), static_cast<int>(open.y));
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(shaded.r, 100);
  // The same spot must turn bright once the box stops casting, which shows that the darkness was
  // its shadow and not the angle of the surface.
  box->castShadows = false;
  Step();
  const Color32 now = Screenshot().Get(static_cast<int>(under.x), static_cast<int>(under.y));
  EXPECT_GT(now.r, 200);
}

TEST_F(RenderTest, ALightmapOfTheTableLightsItsRenderer) {
  AddCamera({0, 0, -3});
  // All four texels are equal, so the result does not depend on where the coordinates land.
  // Doubled, {64, 32, 0} gives {128, 64, 0}.
  auto lightmap = Make<Texture>(Bitmap(2, 2, {64, 32, 0, 255}));
  LightmapSettings::lightmaps = {{lightmap}};
  auto mesh = Cube(2);
  // The lightmap is looked up with the second set of coordinates, which this mesh gets from its
  // first.
  mesh->uv2 = mesh->uv;
  auto renderer = AddMesh(mesh, Colored("Lit", kWhite), {});
  renderer->lightmapIndex = 0;
  Step();
  EXPECT_THAT(Centre(), IsColor({128, 64, 0, 255}));  // Lightmaps hold half the light.
  // Turns the table off for this renderer. The same texture then comes in by the other route, a
  // property block plus the keyword on the material, and must look the same.
  renderer->lightmapIndex = -1;
  auto block = Make<MaterialPropertyBlock>();
  block->SetTexture("_Lightmap", lightmap);
  block->SetVector("_LightmapST", {1, 1, 0, 0});
  renderer->SetPropertyBlock(block);
  renderer->sharedMaterial()->EnableKeyword("LIGHTMAP_ON");
  Step();
  EXPECT_THAT(Centre(), IsColor({128, 64, 0, 255}));
  // Multiplies the lit result by one half: 128 becomes 64 and 64 becomes 32. The block must be set
  // again, as the renderer holds a copy.
  block->SetColor("_MainColor", {0.5f, 0.5f, 0.5f, 1});  // A level's dark mode.
  renderer->SetPropertyBlock(block);
  Step();
  EXPECT_THAT(Centre(), IsColor({64, 32, 0, 255}));
}

TEST_F(RenderTest, ACameraDrawsIntoItsTargetTextureAndReadsBack) {
  auto camera = AddCamera({0, 0, -3});
  // A size that differs from the window's and is not square, so that a mix-up of the two or of
  // width and height would show.
  camera->targetTexture = Make<RenderTexture>(32, 16);
  camera->backgroundColor = {0, 0, 1, 1};
  AddMesh(Cube(1), Colored("Unlit/Color", {1, 0, 0, 1}), {});
  Step();
  const Bitmap image = camera->targetTexture->ReadPixels();
  EXPECT_EQ(image.width(), 32);
  EXPECT_THAT(image.Get(16, 8), IsColor(kRed));
  EXPECT_THAT(image.Get(1, 1), IsColor({0, 0, 255, 255}));
  EXPECT_THAT(Centre(), IsColor(kBlackPixel));  // No camera drew the window.
  auto copy = Make<Texture>();
  camera->targetTexture->CopyTo(*copy);
  EXPECT_THAT(copy->bitmap().Get(16, 8), IsColor(kRed));
}

TEST_F(RenderTest, ABlitWithNoDestinationFillsTheActiveTarget) {
  auto target = Make<RenderTexture>(8, 8);
  auto source = Make<Texture>(Bitmap(1, 1, {255, 0, 0, 255}));
  RenderTexture::SetActive(target);
  // The single texel is stretched over the whole 8 by 8 target. Resetting the active target
  // afterwards keeps later drawing from going there.
  Graphics::Blit(source, nullptr);
  RenderTexture::SetActive(nullptr);
  EXPECT_THAT(target->ReadPixels().Get(4, 4), IsColor(kRed));
}

// Blurs its camera's image with the built-in blur, as a pop-up's backdrop does.
struct TestBlur : Component, ImagePass {
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    // Made on the first image and kept, so later frames do not look the shader up again.
    if (!material) material = Material::FromShaderName("Custom/GaussianBlur");
    auto work = RenderTexture::GetTemporary(source.width() / 2, source.height() / 2);
    // A second texture is needed because a pass cannot read the texture it is writing.
    auto back = RenderTexture::GetTemporary(source.width() / 2, source.height() / 2);
    Graphics::Blit(&source, work);
    // Each round blurs along y into one texture and along x back into the other, so the result is
    // in work again whatever the number of rounds.
    for (int i = 0; i < 2; ++i) {
      material->SetVector("_offsets", {0, 1, 0, 0});
      Graphics::Blit(work, back, material, 0);
      material->SetVector("_offsets", {1, 0, 0, 0});
      Graphics::Blit(back, work, material, 0);
    }
    // The last pass reads the unblurred image next to the blurred one, so source has to stay
    // untouched until here.
    material->SetTexture("_OrgTex", &source);
    material->SetFloat("fade", 1);
    Graphics::Blit(work, destination, material, 1);
    // Both go back to the pool after their last use. Without this each frame would take two new
    // ones and the count of temporaries would grow.
    RenderTexture::ReleaseTemporary(work);
    RenderTexture::ReleaseTemporary(back);
  }
  Ref<Material> material;
};

TEST_F(RenderTest, AnImagePassTurnsAHardEdgeSoft) {
  auto camera = AddCamera({0, 0, -5});
  camera->orthographic = true;
  camera->orthographicSize = 1;
  // The view is 2 units high, so 32 pixels make one unit. The quad spans x from 0 to 2 and its
  // left edge falls on the middle column.
  AddMesh(Quad(2), Colored("Unlit/Color", kWhite), {1, 0, 0});  // The right half white.
  Step();
  EXPECT_THAT(PixelAt(kSide / 2 - 2, kSide / 2), IsColor(kBlackPixel));
  camera->object().AddComponent<TestBlur>();
  Step();
  // Two pixels left of the edge: black before, a grey between the two sides now. The checks near
  // both borders show that the blur stays local.
  const Color32 edge = PixelAt(kSide / 2 - 2, kSide / 2);
  EXPECT_GT(edge.r, 20);
  EXPECT_LT(edge.r, 235);
  EXPECT_THAT(PixelAt(2, kSide / 2), IsColor(kBlackPixel));
  EXPECT_THAT(PixelAt(kSide - 3, kSide / 2), IsColor({255, 255, 255, 255}));
  // Taken after the first blurred frame has filled the pool. Three more frames must get by with
  // the same textures.
  const int pooled = RenderTexture::temporaryCount();
  Step(3);
  EXPECT_EQ(RenderTexture::temporaryCount(), pooled);  // Reused, not made anew.
}

TEST_F(RenderTest, StaticSceneryDrawsInOneCallUntilAPieceIsSwitchedOff) {
  AddCamera({5, 0, -10});
  auto material = Colored("Unlit/Color", {1, 0, 0, 1});
  auto root = SceneObject::Create("Scenery");
  std::vector<Ref<MeshRenderer>> pieces;
  for (int i = 0; i < 5; ++i) {
    // The pieces stand at x = 1, 3, 5, 7 and 9, so index 2 is straight ahead of the camera at x =
    // 5. They share one material, which lets a single call draw them all.
    pieces.push_back(AddMesh(Cube(1), material, {i * 2.0f + 1, 0, 0}));
    pieces.back()->transform().SetParent(&root->transform());
  }
  Step();
  const Bitmap before = Screenshot();
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 5);
  // Returns the number of batches made. The picture must match the one from before pixel for
  // pixel, so combining may change the cost and nothing else.
  EXPECT_EQ(StaticBatching::Combine(*root), 1);
  Step();
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
  EXPECT_EQ(Screenshot().pixels().size(), before.pixels().size());
  EXPECT_TRUE(std::ranges::equal(Screenshot().pixels(), before.pixels()));
  EXPECT_TRUE(pieces[0]->isPartOfStaticBatch());
  // The shared call no longer fits, so the four remaining pieces draw on their own. The gap in the
  // middle shows that the hidden piece is really gone.
  pieces[2]->object().SetActive(false);
  Step();
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 4);
  EXPECT_THAT(Centre(), IsColor(kBlackPixel));
}

TEST_F(RenderTest, UiListsDrawInScreenPixelsAndMergeEqualNeighbours) {
  AddCamera({0, 0, -3})->backgroundColor = {0, 0, 1, 1};
  // Corners run from bottom left over top left and top right to bottom right, matching the two
  // triangles in the index list.
  const auto quad = [](float x0, float y0, float x1, float y1, Color32 color) {
    return std::vector<UiVertex>{{{x0, y0, 0}, color, {0, 0}},
                                 {{x0, y1, 0}, color, {0, 1}},
                                 {{x1, y1, 0}, color, {1, 1}},
                                 {{x1, y0, 0}, color, {1, 0}}};
  };
  const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
  auto material = Material::FromShaderName("UI/Default");
  // Nothing hands these lists to the renderer: constructing one is enough to have it drawn in the
  // next frame.
  UiDrawList below, above;
  below.Add(quad(0, 0, 32, 32, kRed), indices, material, nullptr);
  // Material and texture equal those of the quad before, so both become one draw. The colour sits
  // in the vertices and does not split them.
  below.Add(quad(32, 0, 64, 32, {0, 255, 0, 255}), indices, material, nullptr);
  EXPECT_EQ(below.draws().size(), 1u);
  auto checker = Make<Texture>(Bitmap(2, 1, kWhite.r ? Color32{255, 255, 255, 255} : Color32{}));
  checker->EditBitmap().Set(1, 0, {0, 0, 0, 255});
  // Point filtering keeps a hard border between the two texels. Smooth filtering would give greys
  // at the sampled pixels.
  checker->filterMode = FilterMode::kPoint;
  // The quad spans 16 to 48 and the texture's border falls at x = 32, so column 20 is in the white
  // texel and column 44 in the black one.
  above.Add(quad(16, 16, 48, 48, {255, 255, 255, 255}), indices, material, checker);
  above.sortingOrder = 1;
  Step();
  EXPECT_THAT(PixelAt(4, 4), IsColor(kRed));
  EXPECT_THAT(PixelAt(60, 4), IsColor({0, 255, 0, 255}));
  EXPECT_THAT(PixelAt(20, 40), IsColor({255, 255, 255, 255}));  // The texture's left half.
  EXPECT_THAT(PixelAt(44, 40), IsColor(kBlackPixel));
  EXPECT_THAT(PixelAt(60, 60), IsColor({0, 0, 255, 255}));
  // One call per list, as the texture and the sorting order keep the two apart.
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 2);

  above.sortingOrder = -1;
  // Cuts the list off at x = 24: column 20 remains, column 30 shows the camera's background.
  above.clip = {0, 0, 24, 64};
  Step();
  EXPECT_THAT(PixelAt(20, 20), IsColor(kRed));  // Now beneath.
  EXPECT_THAT(PixelAt(20, 40), IsColor({255, 255, 255, 255}));
  EXPECT_THAT(PixelAt(30, 40), IsColor({0, 0, 255, 255}));  // Clipped away.
  // Only indices 0 to 3 exist in a quad. The list must refuse a 9 instead of reading past the
  // vertices when drawing.
  EXPECT_THROW(below.Add(quad(0, 0, 1, 1, kRed), std::vector<std::uint32_t>{0, 1, 9}, material, nullptr),
               Error);
}

TEST_F(RenderTest, AUiListOnACameraDrawsAmongItsTransparentRenderers) {
  auto camera = AddCamera({0, 0, -5});
  auto effect = AddMesh(Quad(4), Colored("Unlit/Transparent", {1, 0, 0, 1}), {0, 0, 0});
  effect->sortingOrder = 135;
  UiDrawList canvas;
  // With a camera set, the vertices are placed in the world it sees instead of in window pixels:
  // -3 to 3 covers the centre of the view. The list then sorts among the renderers by the same
  // sortingOrder, here 130 against 135.
  canvas.camera = camera;
  canvas.sortingOrder = 130;
  const Color32 green{0, 255, 0, 255};
  // Without indices the vertices are taken in threes, so the six form two triangles. Material and
  // texture may be null, which leaves the plain vertex colour.
  canvas.Add(std::vector<UiVertex>{{{-3, -3, 0}, green},
                                   {{-3, 3, 0}, green},
                                   {{3, 3, 0}, green},
                                   {{-3, -3, 0}, green},
                                   {{3, 3, 0}, green},
                                   {{3, -3, 0}, green}},
             {}, nullptr, nullptr);
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));
  effect->sortingOrder = 100;
  Step();
  EXPECT_THAT(Centre(), IsColor(green));
  canvas.visible = false;
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));
}

TEST_F(RenderTest, SkinnedMeshesFollowTheirBones) {
  AddCamera({0, 0, -6});
  auto object = SceneObject::Create("Tail");
  auto bone = SceneObject::Create("Bone", &object->transform());
  auto renderer = object->AddComponent<SkinnedMeshRenderer>();
  auto mesh = Quad(1);
  // One weight entry for each of the quad's four vertices. There is a single bone, so the whole
  // quad follows it.
  mesh->boneWeights.assign(4, BoneWeight{});
  renderer->sharedMesh = mesh;
  renderer->bones = {&bone->transform()};
  renderer->SetSharedMaterial(Colored("Unlit/Color", {1, 0, 0, 1}));
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));
  // Just the bone moves, the renderer's object stays at the origin. A mesh drawn by its object's
  // transform would still cover the centre.
  bone->transform().SetLocalPosition({2, 0, 0});
  Step();
  EXPECT_THAT(Centre(), IsColor(kBlackPixel));
  const Vector3 moved = Camera::allCameras()[0]->WorldToScreenPoint({2, 0, 0});
  EXPECT_THAT(PixelAt(static_cast<int>(moved.x), static_cast<int>(moved.y)), IsColor(kRed));
}

TEST_F(RenderTest, SpritesDrawTheirRectangleOfTheTexture) {
  auto camera = AddCamera({0, 0, -5});
  camera->orthographic = true;
  camera->orthographicSize = 1;
  // The texture is blue on the left half and yellow on the right. Any blue in the result would
  // mean that the sprite reaches outside its rectangle.
  Bitmap pixels(4, 2, {0, 0, 255, 255});
  for (int y = 0; y < 2; ++y) {
    for (int x = 2; x < 4; ++x) pixels.Set(x, y, {255, 255, 0, 255});
  }
  auto texture = Make<Texture>(std::move(pixels));
  texture->filterMode = FilterMode::kPoint;
  auto sprite = Make<Sprite>(*texture);
  sprite->rect = {2, 0, 2, 2};
  sprite->pivot = {1, 1};
  // Two pixels at two per unit make the sprite one unit wide and high in a view of two, so the
  // corner pixel stays background.
  sprite->pixelsPerUnit = 2;  // Half the view's height.
  auto renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  Step();
  EXPECT_THAT(Centre(), IsColor({255, 255, 0, 255}));
  EXPECT_THAT(PixelAt(1, 1), IsColor(kBlackPixel));
  // The tint multiplies the texel: yellow {1, 1, 0} times {1, 0, 0} leaves red.
  renderer->color = {1, 0, 0, 1};
  Step();
  EXPECT_THAT(Centre(), IsColor(kRed));
}

}  // namespace
}  // namespace wolf::test
