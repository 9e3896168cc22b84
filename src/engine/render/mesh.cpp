#include "engine/render/mesh.h"

#include <algorithm>
#include <map>

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<BoneWeight, Mesh> kTypes{TypeGroup::kEngine};

template <class T>
std::vector<T> Padded(std::vector<T> list) {
  list.resize(4);
  return list;
}

}  // namespace

void BoneWeight::Describe(TypeBuilder<BoneWeight>& type) {
  type.Property(
          "bones",
          [](const BoneWeight& self) { return std::vector<int>(self.bones.begin(), self.bones.end()); },
          [](BoneWeight& self, const std::vector<int>& bones) {
            if (bones.size() > 4) throw Error("at most 4 bones move a vertex");
            std::ranges::copy(Padded(bones), self.bones.begin());
          },
          kAuthored | kScript)
      .Property(
          "weights",
          [](const BoneWeight& self) { return std::vector<float>(self.weights.begin(), self.weights.end()); },
          [](BoneWeight& self, const std::vector<float>& weights) {
            if (weights.size() > 4) throw Error("at most 4 bones move a vertex");
            std::ranges::copy(Padded(weights), self.weights.begin());
          },
          kAuthored | kScript);
}

void Mesh::Describe(TypeBuilder<Mesh, Asset>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  const auto colors = [](const Mesh& self) {
    std::vector<Color> list;
    list.reserve(self.colors.size());
    for (const Color32& color : self.colors) list.push_back(color.ToColor());
    return list;
  };
  const auto setColors = [](Mesh& self, const std::vector<Color>& list) {
    self.colors.clear();
    for (const Color& color : list) self.colors.push_back(Color32::From(color));
    self.MarkChanged();
  };
  const auto triangles = [](const Mesh& self) { return self.triangles(); };
  const auto setTriangles = [](Mesh& self, const std::vector<std::uint32_t>& list) {
    self.SetSubMeshCount(1);
    self.SetTriangles(list);
  };
  const auto subMeshes = [](const Mesh& self) {
    std::vector<std::vector<std::uint32_t>> list;
    list.reserve(self.subMeshCount());
    for (int i = 0; i < self.subMeshCount(); ++i) list.push_back(self.GetTriangles(i));
    return list;
  };
  const auto setSubMeshes = [](Mesh& self, const std::vector<std::vector<std::uint32_t>>& list) {
    self.SetSubMeshCount(static_cast<int>(std::max<std::size_t>(list.size(), 1)));
    for (std::size_t i = 0; i < list.size(); ++i) self.SetTriangles(list[i], static_cast<int>(i));
  };
  type.Constructor<>()
      .Field("vertices", &Mesh::vertices, kBoth)
      .Field("normals", &Mesh::normals, kBoth)
      .Property("colors", colors, setColors, kBoth)
      .Field("uv", &Mesh::uv, kBoth)
      .Field("uv2", &Mesh::uv2, kBoth)
      .Field("boneWeights", &Mesh::boneWeights, kBoth)
      .Property("triangles", triangles, setTriangles, kBoth)
      .Property("subMeshes", subMeshes, setSubMeshes, kAuthored)
      .Property("subMeshCount", &Mesh::subMeshCount)
      .Property("bounds", &Mesh::bounds)
      .Method("GetTriangles", [](const Mesh& self, int subMesh) { return self.GetTriangles(subMesh); })
      .Method("SetTriangles", [](Mesh& self, const std::vector<std::uint32_t>& list,
                                 int subMesh) { self.SetTriangles(list, subMesh); })
      .Method("RecalculateBounds", &Mesh::RecalculateBounds)
      .Method("RecalculateNormals", &Mesh::RecalculateNormals)
      .Method("Flatten", &Mesh::Flatten)
      .Method("MarkChanged", &Mesh::MarkChanged)
      .Method("Clear", &Mesh::Clear);
}

void Mesh::OnLoaded() {
  Validate();
  if (normals.empty() && !vertices.empty()) RecalculateNormals();
  RecalculateBounds();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount())
    throw Error("the mesh has no sub-mesh {} (it has {})", subMesh, subMeshCount());
  return subMeshes_[subMesh];
}

void Mesh::SetTriangles(std::vector<std::uint32_t> list, int subMesh) {
  GetTriangles(subMesh);  // Checks the number.
  if (list.size() % 3 != 0) throw Error("{} indices make no whole triangles", list.size());
  subMeshes_[subMesh] = std::move(list);
  MarkChanged();
}

std::vector<std::uint32_t> Mesh::triangles() const {
  std::vector<std::uint32_t> all;
  for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 1 || count > 64) throw Error("a mesh has 1 to 64 sub-meshes, not {}", count);
  subMeshes_.resize(count);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  bounds_ = {};
  if (!vertices.empty()) bounds_ = Bounds::FromMinMax(vertices[0], vertices[0]);
  for (const Vector3& vertex : vertices) bounds_.Encapsulate(vertex);
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (const auto& list : subMeshes_) {
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
      const std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
      if (std::max({a, b, c}) >= vertices.size()) continue;
      // Clockwise seen from the front, in a left-handed space.
      const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      for (const std::uint32_t v : {a, b, c}) normals[v] += face;
    }
  }
  for (Vector3& normal : normals) normal = glm::length(normal) > 0 ? Normalized(normal) : kUp;
  MarkChanged();
}

void Mesh::Flatten() {
  Validate();
  Mesh flat;
  const auto copy = [&](std::uint32_t from) {
    flat.vertices.push_back(vertices[from]);
    if (!colors.empty()) flat.colors.push_back(colors[from]);
    if (!uv.empty()) flat.uv.push_back(uv[from]);
    if (!uv2.empty()) flat.uv2.push_back(uv2[from]);
    if (!boneWeights.empty()) flat.boneWeights.push_back(boneWeights[from]);
    return static_cast<std::uint32_t>(flat.vertices.size() - 1);
  };
  std::vector<std::vector<std::uint32_t>> lists;
  for (const auto& list : subMeshes_) {
    auto& out = lists.emplace_back();
    for (const std::uint32_t index : list) out.push_back(copy(index));
  }
  vertices = std::move(flat.vertices);
  colors = std::move(flat.colors);
  uv = std::move(flat.uv);
  uv2 = std::move(flat.uv2);
  boneWeights = std::move(flat.boneWeights);
  subMeshes_ = std::move(lists);
  RecalculateNormals();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uv.clear();
  uv2.clear();
  boneWeights.clear();
  subMeshes_.assign(1, {});
  bounds_ = {};
  MarkChanged();
}

void Mesh::Validate() const {
  const std::size_t count = vertices.size();
  const std::pair<const char*, std::size_t> channels[] = {{"normals", normals.size()},
                                                          {"colors", colors.size()},
                                                          {"uv", uv.size()},
                                                          {"uv2", uv2.size()},
                                                          {"boneWeights", boneWeights.size()}};
  for (const auto& [channel, size] : channels) {
    if (size != 0 && size != count) throw Error("the mesh has {} vertices but {} {}", count, size, channel);
  }
  for (const auto& list : subMeshes_) {
    for (const std::uint32_t index : list) {
      if (index >= count) throw Error("the mesh has {} vertices; a triangle uses vertex {}", count, index);
    }
  }
  for (const BoneWeight& weight : boneWeights) {
    for (const int bone : weight.bones) {
      if (bone < 0) throw Error("a bone weight names bone {}", bone);
    }
  }
}

}  // namespace wolf
