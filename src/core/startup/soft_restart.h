#pragma once

namespace wolf {

// Tears the running framework down and loads scene 0 again, whose start-up then runs once more. The
// registry singletons (the Lua host, the bundles, the loader's table, the routine host and the rest)
// go at the end of this frame; those kept across restarts stay, and scene loads still pending are dropped.
// Throws, before anything is destroyed, when the scene has no "Main Camera".
void SoftRestart();

}  // namespace wolf
