/*
 * Gathers what the host reports into a state that holds still for a frame. The Post functions
 * queue closures; BeginFrame, run in the input phase, clears the last frame's values and then runs
 * the queue in order until an event has to wait. That event and those behind it stay for the next
 * frame, so quick input is spread out and not lost. Nothing here locks, so posting, reading and
 * the frame belong on one thread.
 */
#include "engine/host/input.h"

#include <algorithm>
#include <deque>

#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40;

struct InputState {
  // An event returns false to wait for the next frame, and those behind it wait too.
  std::deque<std::function<bool()>> events;
  std::vector<Touch> touches;
  Vector2 pointer;
  float wheel = 0;
  // A key is in held until it goes up; pressed has the keys that went down this frame, and strokes
  // also has the repeats of a held key.
  std::vector<Key> held, pressed, strokes;
  std::string text;
  // A count of 0 makes the first touch tap 1, even if it falls within the time and distance of
  // this empty record.
  Touch lastTap{.tapCount = 0};
  double lastTapTime = 0;
};

InputState& State() { return Immortal<InputState>(); }

bool ApplyTouch(Touch event) {
  InputState& state = State();
  const auto touch = std::ranges::find(state.touches, event.fingerId, &Touch::fingerId);
  if (touch == state.touches.end()) {
    // A move or end of an unknown finger is used up without effect; waiting for it would block the
    // queue.
    if (event.phase != TouchPhase::kBegan) return true;
    const bool followsTap = Time::unscaledTime() - state.lastTapTime <= kMultiTapSeconds &&
                            glm::distance(event.position, state.lastTap.position) <= kMultiTapPixels;
    // A series goes on just for a lone finger: touches within 0.3 seconds and 40 pixels of the
    // last one's end count 1, 2, 3, while a second finger starts at 1.
    event.tapCount = followsTap && state.touches.empty() ? state.lastTap.tapCount + 1 : 1;
    state.touches.push_back(event);
  } else {
    // A begin and an end both stay visible for a full frame. Began, Moved and Ended posted
    // together show as Began in one frame and Ended in the next, with the move in deltaPosition.
    if (touch->phase == TouchPhase::kBegan || touch->isOver()) return false;
    touch->phase = event.isOver() ? event.phase : TouchPhase::kMoved;
    // Adds up the moves of a frame: 10 to 14 to 20 gives 10. It needs the old position, so it
    // comes before the assignment.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->pressure = event.pressure;
    touch->maximumPossiblePressure = event.maximumPossiblePressure;
    if (touch->isOver()) {
      state.lastTap = *touch;
      state.lastTapTime = Time::unscaledTime();
    }
  }
  state.pointer = state.touches.front().position;
  return true;
}

void BeginFrame() {
  InputState& state = State();
  // These resets undo all that makes an event wait: finished touches go, Began turns Stationary,
  // strokes and text empty. The event at the front can thus run this frame.
  std::erase_if(state.touches, [](const Touch& touch) { return touch.isOver(); });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::kStationary;
    touch.deltaPosition = {};
  }
  state.wheel = 0;
  state.pressed.clear();
  state.strokes.clear();
  state.text.clear();
  while (!state.events.empty() && state.events.front()()) state.events.pop_front();
}

const RegisterTypes<TouchPhase, Key, Touch, Input> kTypes{TypeGroup::kEngine};
const FrameSystem kSystem{Phase::kInput, &BeginFrame};

}  // namespace

void Describe(EnumBuilder<TouchPhase>& type) {
  using enum TouchPhase;
  type.Script()
      .Value("Began", kBegan)
      .Value("Moved", kMoved)
      .Value("Stationary", kStationary)
      .Value("Ended", kEnded)
      .Value("Canceled", kCanceled);
}

void Describe(EnumBuilder<Key>& type) {
  type.Script()
      .Value("Backspace", Key::kBackspace)
      .Value("Tab", Key::kTab)
      .Value("Enter", Key::kEnter)
      .Value("Escape", Key::kEscape)
      .Value("Space", Key::kSpace)
      .Value("Left", Key::kLeft)
      .Value("Right", Key::kRight)
      .Value("Up", Key::kUp)
      .Value("Down", Key::kDown);
}

void Touch::Describe(TypeBuilder<Touch>& type) {
  type.Field("fingerId", &Touch::fingerId, kScript)
      .Field("phase", &Touch::phase, kScript)
      .Field("position", &Touch::position, kScript)
      .Field("deltaPosition", &Touch::deltaPosition, kScript)
      .Field("pressure", &Touch::pressure, kScript)
      .Field("maximumPossiblePressure", &Touch::maximumPossiblePressure, kScript)
      .Field("tapCount", &Touch::tapCount, kScript);
}

void Input::Describe(TypeBuilder<Input>& type) {
  type.StaticProperty("touches", &touches)
      .StaticProperty("pointerPosition", &pointerPosition)
      .StaticProperty("wheel", &wheel)
      .Function("IsKeyHeld", &IsKeyHeld)
      .Function("WasKeyPressed", &WasKeyPressed)
      // A finger for scripted play, as the host posts it.
      .Function("PostTouch", [](int fingerId, TouchPhase phase, Vector2 position) {
        PostTouch(fingerId, phase, position);
      });
}

const std::vector<Touch>& Input::touches() { return State().touches; }
Vector2 Input::pointerPosition() { return State().pointer; }
float Input::wheel() { return State().wheel; }
bool Input::IsKeyHeld(Key key) { return std::ranges::count(State().held, key) > 0; }
bool Input::WasKeyPressed(Key key) { return std::ranges::count(State().pressed, key) > 0; }
const std::vector<Key>& Input::keyStrokes() { return State().strokes; }
const std::string& Input::typedText() { return State().text; }

void Input::PostTouch(int fingerId, TouchPhase phase, Vector2 position, std::optional<float> pressure) {
  // Without a pressure the touch reads 1 with a maximum of 0, which tells it from a measured 1 of
  // 1.
  const Touch event{.fingerId = fingerId,
                    .phase = phase,
                    .position = position,
                    .pressure = pressure.value_or(1),
                    .maximumPossiblePressure = pressure ? 1.0f : 0.0f};
  State().events.emplace_back([event] { return ApplyTouch(event); });
}

void Input::PostHover(Vector2 position) {
  State().events.emplace_back([position] {
    // While the list holds a touch, the pointer belongs to it.
    if (State().touches.empty()) State().pointer = position;
    return true;
  });
}

void Input::PostWheel(float notches) {
  State().events.emplace_back([notches] {
    State().wheel += notches;
    return true;
  });
}

void Input::PostKey(Key key, bool down) {
  State().events.emplace_back([key, down] {
    InputState& state = State();
    // Strokes come before the text of their frame, and a modifier stays held for the strokes it covers.
    if (down ? !state.text.empty() : !state.strokes.empty()) return false;
    if (down) state.strokes.push_back(key);
    // The erase finds nothing if the key was up, so a repeat adds a stroke but no press. Removing
    // before adding also keeps a key in held just once.
    if (std::erase(state.held, key) == 0 && down) state.pressed.push_back(key);
    if (down) state.held.push_back(key);
    return true;
  });
}

void Input::PostText(std::string text) {
  State().events.emplace_back([text = std::move(text)] {
    State().text += text;
    return true;
  });
}

}  // namespace wolf
