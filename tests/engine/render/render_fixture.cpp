/*
 * Builds the meshes, materials and scene objects that drawing tests place before a camera. The
 * meshes are made in code, with their triangles wound clockwise as seen from the side they face.
 * The Add functions each create an object of their own, place or turn it, and return the
 * component, so that a test can go on to change it.
 */
#include "engine/render/render_fixture.h"

#include "engine/scene/scene_object.h"

namespace wolf::test {

Ref<Mesh> RenderTest::Cube(float side) {
  auto mesh = Make<Mesh>();
  const float h = side / 2;
  // Each face: four corners, clockwise seen from outside.
  const Vector3 normals[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  std::vector<std::uint32_t> triangles;
  for (const Vector3& normal : normals) {
    // The top and bottom normals are parallel to kUp, and their cross product with it would be
    // zero, so these two faces take kForward instead.
    const Vector3 up = std::abs(normal.y) > 0.5f ? kForward : kUp;
    const Vector3 right = glm::cross(normal, up);  // Seen from outside, in a left-handed space.
    // Faces share no vertices, because each corner needs the normal of its own face. The third
    // face starts at 8 and so adds the indices 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
      // Before scaling, the corners lie at -1 or 1 on each axis. For side 1, h is 0.5, and the
      // first corner of the first face lands at (-0.5, -0.5, -0.5).
      mesh->vertices.push_back((normal + right * corner.x + up * corner.y) * h);
      mesh->normals.push_back(normal);
      mesh->uv.push_back((corner + 1.0f) * 0.5f);
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
  }
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  return mesh;
}

Ref<Mesh> RenderTest::Quad(float side) {
  auto mesh = Make<Mesh>();
  const float h = side / 2;
  mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh->normals.assign(4, -kForward);
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  return mesh;
}

Ref<Material> RenderTest::Colored(std::string_view shader, const Color& color) {
  auto material = Material::FromShaderName(shader);
  material->SetColor(color);
  return material;
}

Ref<Camera> RenderTest::AddCamera(const Vector3& position, const Vector3& euler, std::string name) {
  auto object = SceneObject::Create(std::move(name));
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(euler);
  auto camera = object->AddComponent<Camera>();
  camera->backgroundColor = kBlack;
  return camera;
}

Ref<MeshRenderer> RenderTest::AddMesh(const Ref<Mesh>& mesh, Material* material, const Vector3& position,
                                      std::string name) {
  auto object = SceneObject::Create(std::move(name));
  object->transform().SetPosition(position);
  object->AddComponent<MeshFilter>()->mesh = mesh;
  auto renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

Ref<Light> RenderTest::AddSun(const Vector3& euler, float shadowStrength) {
  auto object = SceneObject::Create("Sun");
  object->transform().SetEulerAngles(euler);
  auto light = object->AddComponent<Light>();
  light->shadowStrength = shadowStrength;
  return light;
}

}  // namespace wolf::test
