/*
 * Forwards routines to the registry's single host, which either call creates when it does not
 * exist yet.
 */
#include "core/util/yield_helper.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<YieldHelper> kTypes;
}

void YieldHelper::Describe(TypeBuilder<YieldHelper, Component>&) {}

RoutineHandle YieldHelper::StartYield(Routine routine) { return instance().StartRoutine(std::move(routine)); }

void YieldHelper::StopYield(const RoutineHandle& routine) { instance().StopRoutine(routine); }

}  // namespace wolf
