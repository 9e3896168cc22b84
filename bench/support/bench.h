#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// `make bench` prints one "name value unit" line per figure. `wolfpack-bench WORD` runs only the
// groups whose name contains WORD.
namespace wolf::bench {

// A group runs in a process of its own, with the application open on the game's data and no scene:
//   const Group kGroup{"scene", &MeasureScene};
struct Group {
  Group(std::string_view name, void (*run)());
};

// Seconds per call of `body`: the best of several timed batches, which is the least disturbed one.
double Measure(const std::function<void()>& body);
// Seconds per call of `body` and of `floor`, each the best of batches that take turns, so that a
// change in the machine's load meets both alike.
std::pair<double, double> MeasurePair(const std::function<void()>& body, const std::function<void()>& floor);
// Heap allocations through operator new during one call of `body`.
long CountAllocations(const std::function<void()>& body);

// Waits until the drawing asked for so far is done. Software drawing runs behind the frames that ask for
// it, on threads of its own; a frame is timed to the end of its drawing, as a display would show it.
void FinishDrawing();

// Another program, run to its end with its output thrown away.
struct Finished {
  int status = 0;          // The exit status; 128 and up when a signal ended it, 127 when it did not start.
  double seconds = 0;      // From the start to the end, wall clock.
  long peakKilobytes = 0;  // Its largest resident size.
};
Finished RunProgram(const std::vector<std::string>& command);

void Report(std::string_view name, double value, std::string_view unit);
// A cost, its floor and their ratio, from seconds.
void ReportAgainstFloor(std::string_view name, double seconds, double floorSeconds);

}  // namespace wolf::bench
