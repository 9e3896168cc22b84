/*
 * Registers MonoMgr as a hidden type and passes messages to the log at info level.
 */
#include "gameplay/framework/mono_mgr.h"

#include "engine/base/log.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<MonoMgr> kTypes{TypeGroup::kHidden};

}  // namespace

void MonoMgr::Describe(TypeBuilder<MonoMgr, Component>&) {}

// The message goes in as an argument, so braces in it stay plain text.
void MonoMgr::Print(std::string_view message) { Log::Info("{}", message); }

}  // namespace wolf
