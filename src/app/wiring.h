#pragma once

namespace wolf {

// Connects the subsystems to each other. Nothing starts yet.
void WireSubsystems();

// Wires the subsystems, runs the load-time hooks and asks for scene 0. The application must be open.
void StartGame();

}  // namespace wolf
