#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace wolf {
namespace {

struct DeviceState {
  AudioDevice::Mode mode = AudioDevice::Mode::kClosed;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int frequency = 0;
  double unmixedFrames = 0;  // The fraction of a frame that the last mix left over.
  std::vector<float> mix;
  std::vector<ALuint> retired;
};

DeviceState& State() { return Immortal<DeviceState>(); }

void CheckClosed() {
  if (State().mode != AudioDevice::Mode::kClosed) throw Error("the sound device is open already");
}

bool Attach(ALCdevice* device, const ALCint* attributes) {
  DeviceState& state = State();
  if (!device) return false;
  state.context = alcCreateContext(device, attributes);
  if (!state.context || !alcMakeContextCurrent(state.context)) {
    if (state.context) alcDestroyContext(state.context);
    alcCloseDevice(device);
    state.context = nullptr;
    return false;
  }
  state.device = device;
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  state.frequency = frequency;
  return true;
}

void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// Looking for a device that is not there makes OpenAL and ALSA write to standard error, which belongs
// to the game's warnings and errors. Both are asked to keep quiet; the outcome is logged instead.
void QuietenProbing() {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(&IgnoreAlsa);
  // Kept open: OpenAL finds the same library, with the quiet handler.
}

}  // namespace

AudioDevice::Mode AudioDevice::mode() { return State().mode; }

void AudioDevice::OpenDefault() {
  if (State().mode != Mode::kClosed) return;
  QuietenProbing();
  if (Attach(alcOpenDevice(nullptr), nullptr)) {
    State().mode = Mode::kSpeakers;
  } else {
    Log::Info("no sound device: the game runs silently");
    State().mode = Mode::kSilent;
  }
}

void AudioDevice::OpenSilent() {
  CheckClosed();
  State().mode = Mode::kSilent;
}

void AudioDevice::OpenLoopback(int frequency) {
  CheckClosed();
  if (frequency < 8000 || frequency > 192000) throw Error("{} Hz is no mixing frequency", frequency);
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               0};
  if (!Attach(alcLoopbackOpenDeviceSOFT(nullptr), attributes)) throw Error("no loopback sound device");
  State().mode = Mode::kLoopback;
}

int AudioDevice::frequency() { return State().frequency; }

std::vector<float> AudioDevice::TakeMix() { return std::exchange(State().mix, {}); }

bool AudioDevice::hasOutput() {
  if (State().mode == Mode::kClosed) OpenDefault();
  return State().context != nullptr;
}

void AudioDevice::RetireBuffer(unsigned buffer) {
  if (buffer) State().retired.push_back(buffer);
}

void AudioDevice::Mix(float seconds) {
  DeviceState& state = State();
  if (!state.retired.empty()) {
    std::erase_if(state.retired, [](ALuint buffer) {
      alGetError();
      alDeleteBuffers(1, &buffer);
      return alGetError() == AL_NO_ERROR;
    });
  }
  if (state.mode != Mode::kLoopback || !(seconds > 0)) return;
  state.unmixedFrames += static_cast<double>(seconds) * state.frequency;
  const double whole = std::floor(state.unmixedFrames);
  state.unmixedFrames -= whole;
  // A long stall mixes at most ten seconds; the rest of it is skipped.
  const auto frames = static_cast<std::size_t>(std::min(whole, state.frequency * 10.0));
  if (frames == 0) return;
  // Nobody reads a minute old mix: keep the buffer bounded.
  const std::size_t limit = static_cast<std::size_t>(state.frequency) * 2 * 60;
  if (state.mix.size() > limit) state.mix.erase(state.mix.begin(), state.mix.end() - limit);
  const std::size_t start = state.mix.size();
  state.mix.resize(start + frames * 2);
  alcRenderSamplesSOFT(state.device, state.mix.data() + start, static_cast<ALCsizei>(frames));
}

}  // namespace wolf
