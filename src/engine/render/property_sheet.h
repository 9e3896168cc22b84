#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/image/texture.h"

namespace wolf {

// Named shader values: floats, vectors, colours, matrices and textures, keyed by Shader::PropertyToID.
// Material and MaterialPropertyBlock keep theirs in one. A name holds one value of one kind at a time.
class PropertySheet {
 public:
  enum class Kind : std::uint8_t { kFloat, kVector, kMatrix, kTexture };
  struct Value {
    int id = 0;
    Kind kind = Kind::kFloat;
    Vector4 vector{0};  // A float is its x; a colour its r, g, b, a.
    Matrix4 matrix{1};
    Ref<Texture> texture;
  };

  void SetFloat(int id, float value);
  void SetVector(int id, const Vector4& value);
  void SetColor(int id, const Color& value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
  void SetMatrix(int id, const Matrix4& value);
  void SetTexture(int id, Texture* value);
  // Absent ones give 0, the zero vector, black, the identity and null.
  float GetFloat(int id) const;
  Vector4 GetVector(int id) const;
  Color GetColor(int id) const;
  Matrix4 GetMatrix(int id) const;
  Texture* GetTexture(int id) const;
  bool Has(int id) const { return Find(id) != nullptr; }
  const Value* Find(int id) const;
  void Remove(int id);
  void Clear();
  bool empty() const { return values_.empty(); }
  // Sorted by id.
  const std::vector<Value>& values() const { return values_; }
  // Copies over those of `other`, keeping the rest.
  void Merge(const PropertySheet& other);
  // Changes with every write.
  std::uint32_t revision() const { return revision_; }

 private:
  Value& Slot(int id, Kind kind);

  std::vector<Value> values_;
  std::uint32_t revision_ = 0;
};

// The setters and getters by name that Material and MaterialPropertyBlock share; `Self` has `sheet()`.
template <class Self>
class PropertySetters {
 public:
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetVector(std::string_view name, const Vector4& value);
  void SetColor(std::string_view name, const Color& value);
  void SetMatrix(std::string_view name, const Matrix4& value);
  void SetTexture(std::string_view name, Texture* value);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const { return ToInt(GetFloat(name)); }
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Matrix4 GetMatrix(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // The same by Shader::PropertyToID, for code that sets many values each frame.
  void SetFloat(int id, float value) { sheet().SetFloat(id, value); }
  void SetVector(int id, const Vector4& value) { sheet().SetVector(id, value); }
  void SetColor(int id, const Color& value) { sheet().SetColor(id, value); }
  void SetMatrix(int id, const Matrix4& value) { sheet().SetMatrix(id, value); }
  void SetTexture(int id, Texture* value) { sheet().SetTexture(id, value); }
  Texture* GetTexture(int id) const { return sheet().GetTexture(id); }

 private:
  PropertySheet& sheet() { return static_cast<Self*>(this)->sheet(); }
  const PropertySheet& sheet() const { return static_cast<const Self*>(this)->sheet(); }
};

}  // namespace wolf
