/*
 * Fills and copies the authored fields of a described type, with the typed work left to each
 * Member's read and copy functions. CloneMap is the lookup that CopyFields hands them for
 * references.
 */
#include "engine/types/authoring.h"

#include <algorithm>

#include "engine/base/error.h"

namespace wolf {

Ref<Object> ReadContext::Resolve(const Data&, const TypeInfo& type) {
  throw Error("no {} can be named here", type.name);
}

CloneMap::CloneMap(std::vector<std::pair<Object*, Object*>> pairs) : sorted_(std::move(pairs)) {
  // The binary search in operator() depends on this order by original.
  std::ranges::sort(sorted_);
}

Object* CloneMap::operator()(Object* object) const {
  const auto found = std::ranges::lower_bound(sorted_, object, {}, &std::pair<Object*, Object*>::first);
  return found != sorted_.end() && found->first == object ? found->second : object;
}

void ReadFields(const TypeInfo& type, void* self, const Data& data, ReadContext& context) {
  const bool isObject = type.kind == TypeInfo::Kind::kObject;
  // Unknown names are refused before any field is written, but a bad value further down leaves the
  // fields before it set.
  for (const auto& field : data.fields()) {
    const auto isNamed = [&](const Member* member) { return member->name == field.first; };
    if (std::ranges::none_of(type.authored, isNamed) && !(isObject && field.first == "$type")) {
      throw Error("{} has no authored field '{}'", type.name, field.first);
    }
  }
  const auto& items = data.items();
  // An object takes no unnamed values, a record at most one for each authored field.
  if (items.size() > (isObject ? 0 : type.authored.size()))
    throw Error("{} is given too many unnamed values", type.name);

  for (std::size_t i = 0; i < type.authored.size(); ++i) {
    const Member& member = *type.authored[i];
    // Position goes before name: { 5, y = 2 } for a Vector3 gives 5 to the first field and looks
    // the second up by name.
    const Data& value = i < items.size() ? items[i] : data[member.name];
    // A field left out keeps the value it already has.
    if (value.isNil()) continue;
    try {
      member.read(member, self, value, context);
    } catch (const std::exception& error) {
      // Nested records each add a prefix, as in "TweenPlayer.to: Vector3.x: ...".
      throw Error("{}.{}: {}", type.name, member.name, error.what());
    }
  }
}

void CopyFields(const TypeInfo& type, void* to, void* from, const CloneMap& clones) {
  for (const Member* member : type.authored) member->copy(*member, to, from, clones);
}

int ReadEnum(const TypeInfo& type, const Data& data) {
  for (const auto& [name, value] : type.values) {
    if (data.isString() ? data.AsString() == name : data.AsNumber() == value) return value;
  }
  std::string valid;
  for (const auto& [name, value] : type.values)
    valid += fmt::format("{}{} ({})", valid.empty() ? "" : ", ", name, value);
  throw Error("expected a {}: {}", type.name, valid);
}

}  // namespace wolf
