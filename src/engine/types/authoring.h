#pragma once

#include <utility>
#include <vector>

#include "engine/base/data.h"
#include "engine/types/type_info.h"

// Setting and copying authored fields through the type table.
namespace wolf {

// Turns the references in content into objects. This one knows no object.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Throws when `reference` names no object of `type`.
  virtual Ref<Object> Resolve(const Data& reference, const TypeInfo& type);
};

// The originals of one Instantiate call and their copies.
class CloneMap {
 public:
  CloneMap() = default;
  explicit CloneMap(std::vector<std::pair<Object*, Object*>> pairs);
  // The copy of `object`, or itself when it lies outside what is being copied.
  Object* operator()(Object* object) const;

 private:
  std::vector<std::pair<Object*, Object*>> sorted_;
};

// Sets the fields that `data` names, in order of declaration. The list items of a record fill its fields
// in that order too: {1, 2, 3} is a Vector3. Throws, naming the field, on any mistake.
void ReadFields(const TypeInfo& type, void* self, const Data& data, ReadContext& context);
void CopyFields(const TypeInfo& type, void* to, void* from, const CloneMap& clones);

// An enumeration value given by name or number; the error lists the valid names.
int ReadEnum(const TypeInfo& type, const Data& data);

}  // namespace wolf
