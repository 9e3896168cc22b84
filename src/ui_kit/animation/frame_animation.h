#pragma once

#include <functional>

#include "engine/base/math.h"
#include "ui_kit/animation/trunk_animation.h"

namespace wolf {

// A timeline of `length` frames played at `fps` frames a second, forward (isClock) or backward, once,
// SetRepeat(n - 1) before Play for n passes, or for ever (isLoop). Each step shows the position before
// moving it; subclasses show a frame in PlayIntervarl and give the length in LoadFrame, which runs
// lazily and once until ReloadFrame.
class FrameAnimation : public TrunkAnimation {
 public:
  using Callback = std::function<void(FrameAnimation*)>;
  static void Describe(TypeBuilder<FrameAnimation, TrunkAnimation>& type);

  using TrunkAnimation::YieldPlay;
  void Play() override { Play(0); }
  void Stop() override { Stop(0); }
  // Starts at `frame`, counted from the end when backward. Nothing happens without frames.
  virtual void Play(float frame);
  // Not playing, showing `frame`; finishedCallBack is not called.
  virtual void Stop(int frame);
  virtual void LoadFrame() {}
  virtual void PlayIntervarl() {}  // Shows the current position.

  void ShowFrame(float frame);
  void ReloadFrame() { isLoadedFrames = isLoading = false; }
  void InitFrame() { LoadFramesIfNeeded(); }
  Routine YieldPlay(int frame);

  float length();  // Loads the frames first.
  void SetLength(float frames) { length_ = frames; }
  int currentFrame() const { return ToInt(fframe); }
  int GetNextIntFrame();
  int GetFixedIntCurrentFrame() const;

  void OnUpdate(float step) override;
  void OnDestroy() override;

  float fps = 30;
  bool isClock = true;  // Forward.
  bool isLoop = false;  // Endless; repeatCout is then left alone.
  float fframe = 0;     // The position in frames.
  float prevIntFrame = 0;
  bool isLoadedFrames = false;
  bool isLoading = false;
  Callback intervalCallBack;  // During a step, each time the position has moved a whole frame.
  Callback finishedCallBack;  // When a play ends by itself.

 protected:
  void LoadFramesIfNeeded();
  // Calls a callback of this; false when it destroyed this or started or stopped a play, so that the
  // step that called it must end.
  bool Notify(const Callback& callback);
  float storedLength() const { return length_; }

 private:
  float length_ = 0;
};

}  // namespace wolf
