/*
 * Holds a shader, a sheet of values and a set of keywords, and exposes them to content and scripts
 * by name. A shader given by name is looked up when first needed, and the result is kept until the
 * shader or its name is set again. Changes of shader or keywords raise a counter which, added to
 * the sheet's own, gives the material's revision. Texture scale and offset have no storage of
 * their own: they live in the sheet as one vector per texture.
 */
#include "engine/render/material.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Material, MaterialPropertyBlock> kTypes{TypeGroup::kEngine};

std::string StName(std::string_view name) { return std::string(name) + "_ST"; }

// The authored maps, read from the sheet.
float ValueAs(const PropertySheet::Value& value, float*) { return value.vector.x; }
Vector4 ValueAs(const PropertySheet::Value& value, Vector4*) { return value.vector; }
Color ValueAs(const PropertySheet::Value& value, Color*) {
  return {value.vector.x, value.vector.y, value.vector.z, value.vector.w};
}
Ref<Texture> ValueAs(const PropertySheet::Value& value, Ref<Texture>*) { return value.texture; }

// Collects the sheet's values of one kind into a map from property name to value. The null T
// pointer is never read; its type alone picks the ValueAs overload.
template <PropertySheet::Kind kKind, class T>
std::map<std::string, T> SheetMap(const Material& self) {
  std::map<std::string, T> map;
  for (const auto& value : self.sheet().values()) {
    if (value.kind == kKind)
      map.emplace(Shader::PropertyName(value.id), ValueAs(value, static_cast<T*>(nullptr)));
  }
  return map;
}

// Registers the setters and getters by name that both kinds share.
template <class Self, class Base>
void DescribeSetters(TypeBuilder<Self, Base>& type) {
  type.Method("SetFloat",
              [](Self& self, const std::string& name, float value) { self.SetFloat(name, value); })
      .Method("SetInt", [](Self& self, const std::string& name, int value) { self.SetInt(name, value); })
      .Method("SetVector",
              [](Self& self, const std::string& name, const Vector4& value) { self.SetVector(name, value); })
      .Method("SetColor", [](Self& self, const std::string& name,
                             const Color& value) { self.PropertySetters<Self>::SetColor(name, value); })
      .Method("SetTexture",
              [](Self& self, const std::string& name, Texture* value) { self.SetTexture(name, value); })
      .Method("GetFloat", [](const Self& self, const std::string& name) { return self.GetFloat(name); })
      .Method("GetInt", [](const Self& self, const std::string& name) { return self.GetInt(name); })
      .Method("GetVector", [](const Self& self, const std::string& name) { return self.GetVector(name); })
      .Method("GetColor", [](const Self& self, const std::string& name) { return self.GetColor(name); })
      .Method("GetTexture", [](const Self& self, const std::string& name) { return self.GetTexture(name); })
      .Method("HasProperty",
              [](const Self& self, const std::string& name) { return self.HasProperty(name); });
}

}  // namespace

void Material::Describe(TypeBuilder<Material, Asset>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  using Kind = PropertySheet::Kind;
  type.Constructor([](Shader* shader) { return Make<Material>(shader); })
      .Constructor([](Material& other) { return Make<Material>(other); })
      .Property("shader", &Material::shaderName, &Material::SetShaderName, kAuthored)
      .Property(
          "floats", &SheetMap<Kind::kFloat, float>,
          [](Material& self, const std::map<std::string, float>& map) {
            // Writes only the names in the map, so values set earlier under other names stay.
            for (const auto& [name, value] : map) self.SetFloat(name, value);
          },
          kAuthored)
      .Property(
          "colors", &SheetMap<Kind::kVector, Color>,
          [](Material& self, const std::map<std::string, Color>& map) {
            // Colours and vectors are read from the same kind of sheet value, so the getters of
            // both properties return the same entries, once as Color and once as Vector4.
            for (const auto& [name, value] : map) self.PropertySetters::SetColor(name, value);
          },
          kAuthored)
      .Property(
          "vectors", &SheetMap<Kind::kVector, Vector4>,
          [](Material& self, const std::map<std::string, Vector4>& map) {
            for (const auto& [name, value] : map) self.SetVector(name, value);
          },
          kAuthored)
      .Property(
          "textures", &SheetMap<Kind::kTexture, Ref<Texture>>,
          [](Material& self, const std::map<std::string, Ref<Texture>>& map) {
            for (const auto& [name, value] : map) self.SetTexture(name, value);
          },
          kAuthored)
      .Property("keywords", &Material::shaderKeywords, &Material::SetShaderKeywords, kAuthored)
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue, kBoth)
      .Property("shaderKeywords", &Material::shaderKeywords, &Material::SetShaderKeywords)
      .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
      .Property(
          "color", [](const Material& self) { return self.color(); },
          [](Material& self, const Color& color) { self.SetColor(color); })
      .Property("passCount", &Material::passCount)
      .Method("GetShader", &Material::shader)
      .Method("SetShader", &Material::SetShader)
      .Method("EnableKeyword",
              [](Material& self, const std::string& keyword) { self.EnableKeyword(keyword); })
      .Method("DisableKeyword",
              [](Material& self, const std::string& keyword) { self.DisableKeyword(keyword); })
      .Method("IsKeywordEnabled",
              [](const Material& self, const std::string& keyword) { return self.IsKeywordEnabled(keyword); })
      .Method("SetTextureOffset", [](Material& self, const std::string& name,
                                     const Vector2& offset) { self.SetTextureOffset(name, offset); })
      .Method("SetTextureScale", [](Material& self, const std::string& name,
                                    const Vector2& scale) { self.SetTextureScale(name, scale); })
      .Method("GetTextureOffset",
              [](const Material& self, const std::string& name) { return self.GetTextureOffset(name); })
      .Method("GetTextureScale",
              [](const Material& self, const std::string& name) { return self.GetTextureScale(name); })
      .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial);
  DescribeSetters(type);
}

// Calling other.shader() makes the source do its pending lookup, which is why the copy may mark
// its own as done. The queue is copied as stored, so -1 still follows the shader, while the copy's
// keyword counter starts at 0.
Material::Material(const Material& other)
    : Asset(),
      PropertySetters<Material>(),
      shader_(other.shader()),
      shaderName_(other.shaderName_),
      shaderLookedUp_(true),
      sheet_(other.sheet_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {
  SetName(other.name());
}

Ref<Material> Material::FromShaderName(std::string_view shaderName) {
  auto material = Make<Material>();
  material->SetShaderName(std::string(shaderName));
  return material;
}

Shader* Material::shader() const {
  // One try per name: a lookup that finds nothing is remembered too, so a missing shader is not
  // searched for at every use. SetShaderName allows another try. A shader given directly is not
  // looked up, as shader_ is already set.
  if (!shaderLookedUp_ && !shader_ && !shaderName_.empty()) shader_ = Shader::Find(shaderName_);
  shaderLookedUp_ = true;
  return shader_.get();
}

void Material::SetShader(Shader* shader) {
  shader_ = shader;
  // A null shader clears the name too and counts as looked up, so shader() returns null instead of
  // finding the old one again.
  shaderName_ = shader ? shader->name() : "";
  shaderLookedUp_ = true;
  ++keywordRevision_;
}

void Material::SetShaderName(std::string name) {
  shaderName_ = std::move(name);
  // The old shader must go, since shader() looks up the new name only while shader_ is null.
  shader_ = nullptr;
  shaderLookedUp_ = false;
  ++keywordRevision_;
}

int Material::renderQueue() const {
  // A queue of 0 or more set on the material wins, so 3000 stays 3000 whatever the shader says. A
  // negative one asks the shader, and without a shader the geometry queue is used.
  if (renderQueue_ >= 0) return renderQueue_;
  const Shader* shader = this->shader();
  return shader ? shader->renderQueue() : RenderQueue::kGeometry;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Only a keyword that was not yet enabled raises the revision, so enabling it again does not
  // look like a change.
  if (keywords_.emplace(keyword).second) ++keywordRevision_;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (const auto at = keywords_.find(keyword); at != keywords_.end()) {
    keywords_.erase(at);
    ++keywordRevision_;
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

std::vector<std::string> Material::shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
  keywords_ = {keywords.begin(), keywords.end()};
  ++keywordRevision_;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  // Scale and offset share one vector, so the scale is read back first or it would be lost. On an
  // untouched "_MainTex", an offset of (0.5, 0) stores "_MainTex_ST" as (1, 1, 0.5, 0).
  const Vector2 scale = GetTextureScale(name);
  SetVector(StName(name), {scale, offset});
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  const Vector2 offset = GetTextureOffset(name);
  SetVector(StName(name), {scale, offset});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const std::string st = StName(name);
  return HasProperty(st) ? Vector2(GetVector(st).z, GetVector(st).w) : Vector2(0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const std::string st = StName(name);
  // An unset scale reads as 1, not 0, so setting only the offset keeps the texture at its normal
  // size.
  return HasProperty(st) ? Vector2(GetVector(st)) : Vector2(1);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // The render queue stays as it was, like the shader.
  sheet_ = other.sheet_;
  sheet_.SetFloat(0, 0);  // Bumps the revision past both.
  sheet_.Remove(0);
  keywords_ = other.keywords_;
  ++keywordRevision_;
}

int Material::passCount() const {
  const Shader* shader = this->shader();
  return shader ? shader->passCount() : 0;
}

// The bits belong to the shader passed in, so the mask is meant for drawing with that one; Blit
// passes the resolved shader for this reason. Keywords with the bits 1 and 4 give 5, and no
// keywords give 0.
std::uint64_t Material::keywordMask(Shader& shader) const {
  std::uint64_t mask = 0;
  for (const std::string& keyword : keywords_) mask |= shader.KeywordBit(keyword);
  return mask;
}

// Scripts get the same setters and getters by name as for a material, but no shader, keywords or
// queue.
void MaterialPropertyBlock::Describe(TypeBuilder<MaterialPropertyBlock, Object>& type) {
  type.Constructor<>()
      .Method("Clear", &MaterialPropertyBlock::Clear)
      .Property("isEmpty", &MaterialPropertyBlock::isEmpty);
  DescribeSetters(type);
}

}  // namespace wolf
