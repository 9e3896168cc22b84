/*
 * Synthesises a mono 16-bit clip from a recipe of notes. ImportSound checks the recipe, then reads
 * and renders the notes one at a time into a shared mix of doubles, where overlapping notes add
 * up; volume and clipping are applied to the finished sum. One Noise state runs through all the
 * notes, so the order of noise notes affects their samples.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

constexpr double kLongestSound = 60;  // Seconds.

// One tone of a recipe; its frequency slides from `from` to `to` in hertz.
struct Note {
  std::string wave = "sine";
  double from = 440, to = 440;
  double at = 0, seconds = 0.2;
  double attack = 0.005, release = 0.05;
  double volume = 1;
};

double Number(const Data& data, std::string_view name, double fallback) {
  return data[name].NumberOr(fallback);
}

Note ReadNote(const Data& data, double start) {
  Note note;
  if (data["wave"].isString()) note.wave = data["wave"].AsString();
  // `from` wins over `hertz`, and `to` falls back to the resolved start, so a note with only
  // `hertz` holds a steady pitch.
  note.from = Number(data, "from", Number(data, "hertz", note.from));
  note.to = Number(data, "to", note.from);
  note.at = Number(data, "at", start);
  note.seconds = Number(data, "seconds", note.seconds);
  note.attack = Number(data, "attack", note.attack);
  note.release = Number(data, "release", note.release);
  note.volume = Number(data, "volume", note.volume);
  // Infinity and NaN must be refused here, since NaN would slip through both the sign test and the
  // length test below.
  for (const double value :
       {note.from, note.to, note.at, note.seconds, note.attack, note.release, note.volume}) {
    if (!std::isfinite(value) || value < 0) throw Error("a note cannot have {}", value);
  }
  if (note.at + note.seconds > kLongestSound) throw Error("a sound lasts at most {} seconds", kLongestSound);
  static const std::vector<std::string> kWaves = {"sine", "square", "triangle", "saw", "noise"};
  if (std::ranges::find(kWaves, note.wave) == kWaves.end())
    throw Error("'{}' is no wave: use sine, square, triangle, saw or noise", note.wave);
  return note;
}

// A repeatable noise source, the same on every pack.
struct Noise {
  double Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits fit a double exactly; they give 0 up to just under 1, stretched to -1 up to
    // just under 1.
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
  }
  std::uint64_t state;
};

double Wave(const std::string& wave, double phase, Noise& noise) {
  if (wave == "sine") return std::sin(2 * std::numbers::pi * phase);
  if (wave == "square") return phase < 0.5 ? 1 : -1;
  if (wave == "triangle") return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  if (wave == "saw") return 2 * phase - 1;
  return noise.Next();
}

void Render(const Note& note, int rate, Noise& noise, std::vector<double>& mix) {
  const auto first = static_cast<std::size_t>(std::llround(note.at * rate));
  const auto count = static_cast<std::size_t>(std::llround(note.seconds * rate));
  // Growing the mix adds silence and keeps the samples already there, so a note may start after a
  // gap or inside an earlier note.
  if (mix.size() < first + count) mix.resize(first + count);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double left = note.seconds - t;
    double envelope = 1;
    if (note.attack > 0 && t < note.attack) envelope = t / note.attack;
    // Taking the smaller ramp lets attack and release overlap in a short note: with 0.04 seconds
    // and both ramps 0.03, at 0.025 the attack gives 0.83 but the release 0.5, which is used.
    if (note.release > 0 && left < note.release) envelope = std::min(envelope, left / note.release);
    mix[first + i] += note.volume * envelope * Wave(note.wave, phase, noise);
    const double hertz = note.from + (note.to - note.from) * (t / note.seconds);
    // The phase is summed step by step, so the wave stays continuous while its frequency slides.
    // The wrap keeps it below 1, as the shapes in Wave expect.
    phase = std::fmod(phase + hertz / rate, 1.0);
  }
}

// A sound made of tones, rendered into a clip now:
//   return SoundRecipe { rate = 22050, volume = 0.8, notes = {
//     { wave = "square", from = 880, to = 440, seconds = 0.1, release = 0.05 },
//     { wave = "noise", seconds = 0.3, volume = 0.4 } } }
// Notes follow each other, unless one gives its start `at` in seconds.
void ImportSound(Source& source) {
  const Data data = source.Evaluate();
  const double rate = Number(data, "rate", 22050);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(rate >= 8000 && rate <= 48000)) throw Error("{} is no sample rate: use 8000 to 48000", rate);
  const double volume = Number(data, "volume", 1);
  if (!(volume >= 0 && volume <= 1)) throw Error("a volume runs from 0 to 1, not {}", volume);
  const auto& notes = data["notes"].items();
  if (notes.empty()) throw Error("a sound recipe needs notes");

  Noise noise{static_cast<std::uint64_t>(Number(data, "seed", 1))};
  std::vector<double> mix;
  double end = 0;
  for (const Data& item : notes) {
    const Note note = ReadNote(item, end);
    Render(note, static_cast<int>(rate), noise, mix);
    // The latest end so far counts, not the last note's: after a note of 0 to 0.5 and one of 0.1
    // to 0.2, the next starts at 0.5.
    end = std::max(end, note.at + note.seconds);
  }
  std::string bytes;
  bytes.reserve(mix.size() * 2);
  for (const double sample : mix) {
    // Overlapping notes can sum beyond 1, and without the clamp the 16-bit value would overflow:
    // 1.5 becomes 32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample * volume, -1.0, 1.0) * 32767));
    // Low byte first; the unsigned cast keeps the sign from spreading in the shift, so -2 is
    // stored as FE FF.
    bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(value) & 0xff));
    bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(value) >> 8));
  }
  source.Emit(source.name, Data::Table({{"$type", "AudioClip"},
                                        {"channels", 1},
                                        {"frequency", static_cast<int>(rate)},
                                        {"data", std::move(bytes)}}));
}

const Importer kSound{".sound.lua", &ImportSound};

}  // namespace
}  // namespace wolf::pack
