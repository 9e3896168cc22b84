#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"

namespace wolf {

// A shader with its values and keywords. Renderers share materials; Renderer::material gives one of
// its own. Content writes:
//   Material { shader = "Lit", colors = { _Color = "#c98b4f" }, floats = { _Gloss = 0.2 },
//              textures = { _MainTex = "fur" }, keywords = { "_GRAY" }, renderQueue = 3000 }
// A shader name that cannot be found draws magenta, once warned about.
class Material : public Asset, public PropertySetters<Material> {
 public:
  static void Describe(TypeBuilder<Material, Asset>& type);
  Material() = default;
  explicit Material(Shader* shader) : shader_(shader) {}
  // A copy: shader, values, keywords and queue.
  explicit Material(const Material& other);
  static Ref<Material> FromShaderName(std::string_view shaderName);  // Make<Material>(Shader::Find(..)).

  Shader* shader() const;  // Looked up by name on first use.
  void SetShader(Shader* shader);
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string name);  // Stores it; the lookup waits for the first use.

  // -1 follows the shader.
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> shaderKeywords() const;
  void SetShaderKeywords(const std::vector<std::string>& keywords);

  // "_MainTex" and "_Color".
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
  Color color() const { return HasProperty("_Color") ? GetColor("_Color") : kWhite; }
  void SetColor(const Color& color) { PropertySetters::SetColor("_Color", color); }
  using PropertySetters::SetColor;
  // Kept as the vector "<name>_ST": scale in x, y and offset in z, w.
  void SetTextureOffset(std::string_view name, Vector2 offset);
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureScale(std::string_view name) const;
  void CopyPropertiesFromMaterial(const Material& other);  // Values and keywords, not the shader.

  int passCount() const;
  PropertySheet& sheet() { return sheet_; }
  const PropertySheet& sheet() const { return sheet_; }
  // Changes with every change of shader, values or keywords.
  std::uint32_t revision() const { return sheet_.revision() + keywordRevision_; }
  // The enabled keywords as the shader's variant bits.
  std::uint64_t keywordMask(Shader& shader) const;

 private:
  mutable Ref<Shader> shader_;
  std::string shaderName_;
  mutable bool shaderLookedUp_ = false;
  PropertySheet sheet_;
  std::set<std::string, std::less<>> keywords_;
  std::uint32_t keywordRevision_ = 0;
  int renderQueue_ = -1;
};

// Values that one renderer draws with on top of its materials', without copying them.
class MaterialPropertyBlock : public Object, public PropertySetters<MaterialPropertyBlock> {
 public:
  static void Describe(TypeBuilder<MaterialPropertyBlock, Object>& type);
  void Clear() { sheet_.Clear(); }
  bool isEmpty() const { return sheet_.empty(); }
  PropertySheet& sheet() { return sheet_; }
  const PropertySheet& sheet() const { return sheet_; }

 private:
  PropertySheet sheet_;
};

}  // namespace wolf
