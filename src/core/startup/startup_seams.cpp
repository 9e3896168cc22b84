/*
 * Gives every caller the same set of start-up callbacks.
 */
#include "core/startup/startup_seams.h"

#include "engine/base/immortal.h"

namespace wolf {

StartupSeams& Seams() { return Immortal<StartupSeams>(); }

}  // namespace wolf
