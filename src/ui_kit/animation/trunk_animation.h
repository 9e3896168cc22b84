#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace wolf {

// The base of every kit animation: a component that steps itself once a frame, by its own time step,
// under the global animation settings of AnimationTool (pause, time scale, real or fixed time).
//
// The step, each frame while enabled on an active object:
//   nothing while paused (when isReceivePause); else the frame time (scaled, or unscaled with
//   unScaleTimeScale), or the fixed `gap` when real time is off; times the global scale (when
//   isReceiveTimeScale); then the waits count down, then OnUpdate(step) runs, playing or not.
class TrunkAnimation : public Component {
 public:
  static void Describe(TypeBuilder<TrunkAnimation, Component>& type);

  virtual void Play() {}
  virtual void Stop() {}
  virtual void OnStart() {}
  virtual void OnInit() {}
  virtual void OnUpdate(float /*step*/) {}

  // Play(), then ends at the first end of frame that finds this not playing (or destroyed).
  Routine YieldPlay();
  // Ends at the first check, now or at an end of frame, that finds this not playing.
  Routine YiedWaitFinish();
  // Ends after `seconds` of this component's animation time, so a pause or a time scale stretches it.
  // One id may be active only once per component.
  Routine WaitTime(float seconds, std::int64_t id);

  void SetRepeat(int count) { repeatCout = count; }
  // Takes this frame's step when the engine has not, as for a component that is switched off or on an
  // inactive object; nothing when it has stepped this frame already.
  void StepIfMissed();
  // Runs OnInit on its first call only.
  void Init();
  bool isPlaying() const { return isPlaying_; }
  // The animation time that a wait still has to run; none when it is not active.
  std::optional<float> waitRemaining(std::int64_t id) const;

  void Wake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  float gap = 0.017f;  // Seconds per step when real time is off.
  bool isReceivePause = true;
  bool isReceiveTimeScale = true;
  bool unScaleTimeScale = false;
  bool isAutoPlay = false;  // Play each time this is enabled.
  bool isPlayAwake = false;
  bool isInit = false;
  int repeatCout = 0;  // Passes still to play after the current one.

 protected:
  // The step that this frame gives, before the global time scale.
  float FrameStep() const;
  void SetPlaying(bool playing) {
    isPlaying_ = playing;
    ++playChanges_;
  }
  // Changes with every Play and Stop: a callback that restarted or stopped the play is seen by it.
  std::uint32_t playChanges() const { return playChanges_; }

 private:
  struct ActiveWait {
    std::int64_t id;
    float remaining;  // Seconds of animation time.
  };
  static Routine RunWait(Ref<TrunkAnimation> self, float seconds, std::int64_t id);

  bool isPlaying_ = false;
  std::uint32_t playChanges_ = 0;
  std::int64_t steppedFrame_ = -1;  // The frame of the last step.
  std::vector<ActiveWait> waits_;   // In the order they were started.
};

}  // namespace wolf
