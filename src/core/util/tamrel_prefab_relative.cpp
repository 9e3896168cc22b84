/*
 * Registers the marker component's type; Describe stays empty because there are no members to
 * expose.
 */
#include "core/util/tamrel_prefab_relative.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<TamrelPrefabRelative> kTypes;
}

void TamrelPrefabRelative::Describe(TypeBuilder<TamrelPrefabRelative, Component>&) {}

}  // namespace wolf
