/*
 * Builds render content by the three routes open to a game, which are object text, Lua scripts and
 * shader files in a content pack, then steps a frame and reads pixels back to see that it arrived.
 * The last test runs on the plain engine fixture instead of the render one and checks that the
 * same kinds of objects work with no window to draw in.
 */
#include "engine/render/graphics.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene_object.h"

namespace wolf::test {
namespace {

// The left corners are red and the right ones blue, and both triangles share the diagonal from
// vertex 0 to 2, so the middle blends one of each. From 4 units away a view of 60 degrees reaches
// 4 * tan(30), about 2.31 units, to each side. The turned tile's corner at 1.41 leaves column 2 to
// the background.
TEST_F(RenderTest, ContentAuthorsMeshesMaterialsAndCameras) {
  Spawn(R"(Object {
    name = "Main Camera", tag = "MainCamera", position = { 0, 0, -4 },
    Camera { backgroundColor = "#000", fieldOfView = 60 },
  }, Object {
    name = "Tile", rotation = { 0, 0, 45 },
    MeshFilter { mesh = Mesh {
      vertices = { { -1, -1, 0 }, { -1, 1, 0 }, { 1, 1, 0 }, { 1, -1, 0 } },
      colors = { "#f00", "#f00", "#00f", "#00f" },
      triangles = { 0, 1, 2, 0, 2, 3 },
    } },
    MeshRenderer { sharedMaterial = Material { shader = "Unlit/Transparent", colors = { _Color = "#ffffff" } },
                   sortingOrder = 3 },
  })");
  Step();
  ASSERT_TRUE(Camera::main());
  const auto tile = SceneObject::Find("Tile")->GetComponent<MeshRenderer>();
  EXPECT_EQ(tile->sortingOrder, 3);
  EXPECT_EQ(tile->sharedMaterial()->renderQueue(), RenderQueue::kTransparent);
  const Color32 middle = Centre();
  EXPECT_GT(middle.r, 60);  // Halfway between the red and the blue corners.
  EXPECT_GT(middle.b, 60);
  EXPECT_THAT(PixelAt(2, kSide / 2), IsColor({0, 0, 0, 255}));  // Turned by 45 degrees: a diamond.
}

TEST_F(RenderTest, ScriptsMakeMaterialsAndDrawWithThem) {
  AddCamera({0, 0, -3});
  const auto renderer = AddMesh(Cube(2), nullptr, {}, "Box");
  // The block's blue has to win over the material's green when drawing without being written into
  // the material. Camera.main is nil because the camera added above carries no MainCamera tag.
  Lua(R"(
    local box = Engine.SceneObject.Find("Box")
    local renderer = box:GetComponent(Engine.MeshRenderer)
    local material = Engine.Material(Engine.Shader.Find("Unlit/Color"))
    material:SetColor("_Color", Engine.Color(0, 1, 0, 1))
    material:EnableKeyword("_UNUSED")
    assert(material:IsKeywordEnabled("_UNUSED"))
    renderer.sharedMaterial = material
    local block = Engine.MaterialPropertyBlock()
    block:SetColor("_Color", Engine.Color(0, 0, 1, 1))
    renderer:SetPropertyBlock(block)
    assert(renderer:HasPropertyBlock())
    Engine.Shader.globalMaximumLOD = 300
    assert(Engine.Shader.globalMaximumLOD == 300)
    assert(Engine.Camera.main == nil)
    Engine.RenderSettings.fogEndDistance = 42
  )");
  EXPECT_EQ(RenderSettings::fogEndDistance, 42);
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 0, 255, 255}));
  EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), (Color{0, 1, 0, 1}));
  // The call lacks its argument; the error has to name the method so that a script's author can
  // find it.
  EXPECT_THAT(LuaError("Engine.Material(Engine.Shader.Find('Unlit/Color')):GetFloat()"),
              testing::HasSubstr("GetFloat"));
}

TEST_F(RenderTest, AShaderFileIsCheckedByThePackAndFoundByItsName) {
  // The shader's name comes from its path below resources/shaders, without the extension:
  // Test/Blue.
  const auto pack = [&](const char* source) { UseContent({{"resources/shaders/Test/Blue.glsl", source}}); };
  // The mistake is reported while the pack is taken in, with file and line, before anything looks
  // the shader up or draws with it.
  EXPECT_THAT(
      [&] { pack("#pragma blend SrcAlpha Sideways\n#vertex\nvoid main() {}\n#fragment\nvoid main() {}\n"); },
      testing::ThrowsMessage<std::exception>(testing::AllOf(
          testing::HasSubstr("Blue.glsl"), testing::HasSubstr("line 1: 'Sideways' is no blend factor"))));
  EXPECT_THAT([&] { pack("#vertex\nvoid main() {}\n"); },
              testing::ThrowsMessage<std::exception>(testing::HasSubstr("needs both #vertex and #fragment")));
  pack(
      "#pragma queue 2100\n#vertex\nvoid main() { gl_Position = wp_ObjectToClip(a_position); }\n"
      "#fragment\nvoid main() { wp_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
  const auto shader = Shader::Find("Test/Blue");
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->name(), "Test/Blue");
  EXPECT_EQ(shader->renderQueue(), 2100);
  AddCamera({0, 0, -3});
  AddMesh(Cube(2), Make<Material>(shader.get()), {});
  Step();
  EXPECT_THAT(Centre(), IsColor({0, 0, 255, 255}));
}

using HeadlessTest = EngineTest;

TEST_F(HeadlessTest, WithoutAWindowEverythingButTheDrawingRuns) {
  auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->targetTexture = Make<RenderTexture>(8, 8);
  auto object = SceneObject::Create("Box");
  object->AddComponent<MeshFilter>()->mesh = Make<Mesh>();
  object->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::FromShaderName("Lit"));
  Step(2);
  // Frames still run and the counters stay readable, but nothing is drawn.
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 0);
  // A texture that was never drawn into reads back as transparent black instead of failing.
  EXPECT_EQ(camera->targetTexture->ReadPixels().Get(4, 4), Color32(0, 0, 0, 0));
  Graphics::Blit(nullptr, camera->targetTexture);
  // The camera still takes its size from the target texture.
  EXPECT_EQ(camera->pixelWidth(), 8);
}

}  // namespace
}  // namespace wolf::test
