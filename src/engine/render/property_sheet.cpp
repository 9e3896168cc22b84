#include "engine/render/property_sheet.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace wolf {

PropertySheet::Value& PropertySheet::Slot(int id, Kind kind) {
  ++revision_;
  auto at = std::ranges::lower_bound(values_, id, {}, &Value::id);
  if (at == values_.end() || at->id != id) at = values_.insert(at, Value{.id = id});
  if (at->kind != kind) {
    at->kind = kind;
    at->texture = nullptr;
  }
  return *at;
}

void PropertySheet::SetFloat(int id, float value) { Slot(id, Kind::kFloat).vector = Vector4(value, 0, 0, 0); }
void PropertySheet::SetVector(int id, const Vector4& value) { Slot(id, Kind::kVector).vector = value; }
void PropertySheet::SetMatrix(int id, const Matrix4& value) { Slot(id, Kind::kMatrix).matrix = value; }
void PropertySheet::SetTexture(int id, Texture* value) { Slot(id, Kind::kTexture).texture = value; }

const PropertySheet::Value* PropertySheet::Find(int id) const {
  const auto at = std::ranges::lower_bound(values_, id, {}, &Value::id);
  return at == values_.end() || at->id != id ? nullptr : &*at;
}

float PropertySheet::GetFloat(int id) const {
  const Value* value = Find(id);
  return value && value->kind != Kind::kTexture ? value->vector.x : 0;
}

Vector4 PropertySheet::GetVector(int id) const {
  const Value* value = Find(id);
  return value && value->kind != Kind::kTexture ? value->vector : Vector4(0);
}

Color PropertySheet::GetColor(int id) const {
  const Value* value = Find(id);
  if (!value || value->kind == Kind::kTexture) return kBlack.WithAlpha(0);
  return {value->vector.x, value->vector.y, value->vector.z, value->vector.w};
}

Matrix4 PropertySheet::GetMatrix(int id) const {
  const Value* value = Find(id);
  return value && value->kind == Kind::kMatrix ? value->matrix : Matrix4(1);
}

Texture* PropertySheet::GetTexture(int id) const {
  const Value* value = Find(id);
  return value && value->kind == Kind::kTexture ? value->texture.get() : nullptr;
}

void PropertySheet::Remove(int id) {
  ++revision_;
  std::erase_if(values_, [id](const Value& value) { return value.id == id; });
}

void PropertySheet::Clear() {
  ++revision_;
  values_.clear();
}

void PropertySheet::Merge(const PropertySheet& other) {
  for (const Value& value : other.values_) Slot(value.id, value.kind) = value;
}

template <class Self>
void PropertySetters<Self>::SetFloat(std::string_view name, float value) {
  sheet().SetFloat(Shader::PropertyToID(name), value);
}
template <class Self>
void PropertySetters<Self>::SetVector(std::string_view name, const Vector4& value) {
  sheet().SetVector(Shader::PropertyToID(name), value);
}
template <class Self>
void PropertySetters<Self>::SetColor(std::string_view name, const Color& value) {
  sheet().SetColor(Shader::PropertyToID(name), value);
}
template <class Self>
void PropertySetters<Self>::SetMatrix(std::string_view name, const Matrix4& value) {
  sheet().SetMatrix(Shader::PropertyToID(name), value);
}
template <class Self>
void PropertySetters<Self>::SetTexture(std::string_view name, Texture* value) {
  sheet().SetTexture(Shader::PropertyToID(name), value);
}
template <class Self>
float PropertySetters<Self>::GetFloat(std::string_view name) const {
  return sheet().GetFloat(Shader::PropertyToID(name));
}
template <class Self>
Vector4 PropertySetters<Self>::GetVector(std::string_view name) const {
  return sheet().GetVector(Shader::PropertyToID(name));
}
template <class Self>
Color PropertySetters<Self>::GetColor(std::string_view name) const {
  return sheet().GetColor(Shader::PropertyToID(name));
}
template <class Self>
Matrix4 PropertySetters<Self>::GetMatrix(std::string_view name) const {
  return sheet().GetMatrix(Shader::PropertyToID(name));
}
template <class Self>
Texture* PropertySetters<Self>::GetTexture(std::string_view name) const {
  return sheet().GetTexture(Shader::PropertyToID(name));
}
template <class Self>
bool PropertySetters<Self>::HasProperty(std::string_view name) const {
  return sheet().Has(Shader::PropertyToID(name));
}

template class PropertySetters<Material>;
template class PropertySetters<MaterialPropertyBlock>;

}  // namespace wolf
