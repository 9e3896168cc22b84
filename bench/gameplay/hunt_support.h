#pragma once

#include <string>

// What the hunt figures share: a level opened as the game opens it, and a player steering the pack.
namespace wolf {
class Window;
}

namespace wolf::bench {

// Reads the manifest and the atlas table, as the start-up does; once in a group, before the first level.
void PrepareLevels();

// Loads `level` with a pack of `followers`, and steps until it has run its starts.
void OpenLevel(const std::string& level, int followers);

// Steers the leader round and round the middle of the level, so that deer keep fleeing and the pack
// keeps up, then steps one frame of 1/60 s and shows it in `window`, if any, as the game does, to the end
// of its drawing.
// `frame` counts from 0 in each level.
void SteerAndStep(int frame, Window* window = nullptr);

}  // namespace wolf::bench
