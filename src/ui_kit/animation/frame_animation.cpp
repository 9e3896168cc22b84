/*
 * Advances a position in frames and lets subclasses draw it. Play sets the position, and each
 * OnUpdate first handles an end that was passed, then calls the interval callback, shows the
 * position and moves it. Paths that need the length load the frames first, so a list given late
 * still counts. Callbacks can destroy or restart the animation, so a step goes on only while
 * Notify allows it.
 */
#include "ui_kit/animation/frame_animation.h"

#include <cmath>
#include <limits>

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<FrameAnimation> kTypes;

int Truncate(float position) { return ToInt(position); }

}  // namespace

void FrameAnimation::Describe(TypeBuilder<FrameAnimation, TrunkAnimation>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  // The two callbacks are write-only for scripts: reading one gives an empty Callback.
  type.Field("fps", &FrameAnimation::fps, kBoth)
      .Field("isClock", &FrameAnimation::isClock, kBoth)
      .Field("isLoop", &FrameAnimation::isLoop, kBoth)
      .Field("fframe", &FrameAnimation::fframe, kScript)
      .Property("length", &FrameAnimation::length, &FrameAnimation::SetLength)
      .Property("currentFrame", &FrameAnimation::currentFrame)
      .Property(
          "intervalCallBack", [](FrameAnimation&) { return Callback(); },
          [](FrameAnimation& self, Callback callback) { self.intervalCallBack = std::move(callback); })
      .Property(
          "finishedCallBack", [](FrameAnimation&) { return Callback(); },
          [](FrameAnimation& self, Callback callback) { self.finishedCallBack = std::move(callback); })
      .Method("Play", Pick<>(&FrameAnimation::Play))
      .Method("Play", Pick<float>(&FrameAnimation::Play))
      .Method("Stop", Pick<>(&FrameAnimation::Stop))
      .Method("Stop", Pick<int>(&FrameAnimation::Stop))
      .Method("YieldPlay",
              [](FrameAnimation& self, int frame) -> Ref<Wait> {
                return self.StartRoutine(self.YieldPlay(frame));
              })
      .Method("ShowFrame", &FrameAnimation::ShowFrame)
      .Method("ReloadFrame", &FrameAnimation::ReloadFrame)
      .Method("OnDestroy", &FrameAnimation::OnDestroy);
}

void FrameAnimation::LoadFramesIfNeeded() {
  if (isLoadedFrames || isLoading) return;
  // Both flags go up before LoadFrame runs, so a LoadFrame that asks for length() gets the stored
  // value instead of recursing. Done lowers isLoading even if LoadFrame throws.
  isLoadedFrames = isLoading = true;
  struct Done {
    FrameAnimation* self;
    ~Done() { self->isLoading = false; }
  } done{this};
  LoadFrame();
}

float FrameAnimation::length() {
  LoadFramesIfNeeded();
  return length_;
}

void FrameAnimation::Play(float frame) {
  LoadFramesIfNeeded();
  if (!(length_ > 0)) return;
  // Backward play counts from the end: with 10 frames, 0 becomes 9 and 2 becomes 7.
  if (!isClock) frame = length_ - frame - 1;
  SetPlaying(true);
  fframe = std::fmod(frame, length_);
  // One frame behind, so the first step already calls intervalCallBack.
  prevIntFrame = fframe - 1;
  PlayIntervarl();
}

void FrameAnimation::Stop(int frame) {
  SetPlaying(false);
  fframe = static_cast<float>(frame);
  ShowFrame(static_cast<float>(frame));
}

void FrameAnimation::ShowFrame(float frame) {
  LoadFramesIfNeeded();
  fframe = frame;
  PlayIntervarl();
}

Routine FrameAnimation::YieldPlay(int frame) {
  // The lambda captures nothing and takes its values as parameters, which the coroutine keeps for
  // its whole life. The Ref is tested after each wait because the animation may be gone by then.
  return [](Ref<FrameAnimation> self, int from) -> Routine {
    self->Play(static_cast<float>(from));
    while (self && self->isPlaying()) co_await EndOfFrame();
  }(this, frame);
}

int FrameAnimation::GetNextIntFrame() {
  const int at = Truncate(fframe);
  // Forward stays on the last frame: of 10 frames, 9 is followed by 9.
  return isClock ? std::min(at + 1, Truncate(length()) - 1) : std::max(at, 0);
}

int FrameAnimation::GetFixedIntCurrentFrame() const {
  // Backward rounds down, so -0.3 gives -1.
  return isClock ? Truncate(fframe) : Truncate(std::floor(fframe));
}

bool FrameAnimation::Notify(const Callback& callback) {
  if (!callback) return true;
  const std::uint32_t changes = playChanges();
  callback(this);
  return isAlive() && changes == playChanges();
}

void FrameAnimation::OnUpdate(float step) {
  if (!isPlaying()) return;
  LoadFramesIfNeeded();
  const float frames = length_;
  // A play whose frames are gone ends rather than wrapping by nothing for ever.
  const bool lastPass = !(frames > 0) || (!isLoop && repeatCout <= 0);
  if (isClock && (fframe >= frames || !(frames > 0))) {
    if (lastPass) {
      Stop(std::max(0, Truncate(frames) - 1));
      Notify(finishedCallBack);
      return;
    }
    // With 10 frames, 10.4 becomes 0.4 and prevIntFrame 9 becomes -1: the distance of 1.4 is kept,
    // so the interval callback is still due.
    const float wrapped = std::fmod(fframe, frames);  // As many whole passes off as it has run past.
    prevIntFrame -= fframe - wrapped;
    fframe = wrapped;
    if (!isLoop) --repeatCout;
  } else if (!isClock && (fframe < 0 || !(frames > 0))) {
    if (lastPass) {
      Stop(0);
      Notify(finishedCallBack);
      return;
    }
    float wrapped = std::fmod(fframe, frames);
    if (wrapped < 0) wrapped += frames;
    if (wrapped >= frames) wrapped = std::nextafter(frames, 0.0f);  // -1e-9 + 10 rounds to 10.
    prevIntFrame += wrapped - fframe;
    fframe = wrapped;
    if (!isLoop) --repeatCout;
  }
  // One call per step at most: a step that moves three frames calls it once.
  if (intervalCallBack && std::abs(fframe - prevIntFrame) >= 1) {
    if (!Notify(intervalCallBack)) return;
    prevIntFrame = static_cast<float>(Truncate(fframe));
  }
  PlayIntervarl();
  fframe += isClock ? fps * step : -fps * step;
}

void FrameAnimation::OnDestroy() {
  intervalCallBack = nullptr;
  finishedCallBack = nullptr;
}

}  // namespace wolf
