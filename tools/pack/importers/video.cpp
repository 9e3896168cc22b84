#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/math.h"
#include "engine/video/video_codec.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

constexpr double kLongestFilm = 30;  // Seconds.
constexpr double kTau = 2 * std::numbers::pi;

// Straight-alpha colour in 0..1, blended in floats and rounded once per pixel.
struct Paint {
  float r = 0, g = 0, b = 0;
};

struct Canvas {
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

  void Blend(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
    const float a = std::min(1.0f, coverage) * color.a;
    Paint& p = pixels[static_cast<std::size_t>(y) * width + x];
    p.r += (color.r - p.r) * a;
    p.g += (color.g - p.g) * a;
    p.b += (color.b - p.b) * a;
  }

  // An ellipse with a soft edge of one pixel, turned by `angle` radians.
  void Ellipse(Vector2 center, Vector2 radii, float angle, const Color& color) {
    const float reach = std::max(radii.x, radii.y) + 1;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int y = static_cast<int>(center.y - reach); y <= static_cast<int>(center.y + reach); ++y) {
      for (int x = static_cast<int>(center.x - reach); x <= static_cast<int>(center.x + reach); ++x) {
        const float dx = static_cast<float>(x) + 0.5f - center.x,
                    dy = static_cast<float>(y) + 0.5f - center.y;
        const float u = (dx * c + dy * s) / radii.x, v = (-dx * s + dy * c) / radii.y;
        const float distance = std::sqrt(u * u + v * v);
        // Distance past the edge in pixels, roughly, along the nearer radius.
        Blend(x, y, color, (1 - distance) * std::min(radii.x, radii.y) + 0.5f);
      }
    }
  }

  // A stroke of round ends from `a` to `b`.
  void Capsule(Vector2 a, Vector2 b, float radius, const Color& color) {
    const Vector2 low = glm::min(a, b) - (radius + 1), high = glm::max(a, b) + (radius + 1);
    const Vector2 along = b - a;
    const float length2 = std::max(1e-6f, glm::dot(along, along));
    for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
      for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
        const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float t = std::clamp(glm::dot(p - a, along) / length2, 0.0f, 1.0f);
        Blend(x, y, color, radius - glm::distance(p, a + along * t) + 0.5f);
      }
    }
  }

  void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    const Vector2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
    const auto edge = [](Vector2 from, Vector2 to, Vector2 p) {
      const Vector2 d = to - from;
      return ((p.x - from.x) * d.y - (p.y - from.y) * d.x) / std::max(1e-6f, glm::length(d));
    };
    const float sign = edge(a, b, c) < 0 ? 1.0f : -1.0f;
    for (int y = static_cast<int>(low.y) - 1; y <= static_cast<int>(high.y) + 1; ++y) {
      for (int x = static_cast<int>(low.x) - 1; x <= static_cast<int>(high.x) + 1; ++x) {
        const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float inside = std::min({sign * edge(a, b, p), sign * edge(b, c, p), sign * edge(c, a, p)});
        Blend(x, y, color, inside + 0.5f);
      }
    }
  }

  void CopyTo(Bitmap& picture) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Paint& p = pixels[static_cast<std::size_t>(y) * width + x];
        picture.Set(x, y, Color32::From({p.r, p.g, p.b, 1}));
      }
    }
  }

  int width, height;
  std::vector<Paint> pixels;
};

Color ReadColor(const Data& data, std::string_view what) {
  if (!data.isString()) throw Error("{} needs a colour such as \"#3d405b\"", what);
  const auto color = Color::Parse(data.AsString());
  if (!color) throw Error("'{}' is no colour", data.AsString());
  return *color;
}

Vector2 ReadPoint(const Data& data, Vector2 fallback) {
  if (data.isNil()) return fallback;
  const auto& items = data.items();
  if (items.size() != 2) throw Error("a point is { x, y }");
  return {static_cast<float>(items[0].AsNumber()), static_cast<float>(items[1].AsNumber())};
}

float Number(const Data& data, std::string_view name, double fallback) {
  const double value = data[name].NumberOr(fallback);
  if (!std::isfinite(value)) throw Error("{} cannot be {}", name, value);
  return static_cast<float>(value);
}

// A repeatable random source, the same on every pack.
struct Random {
  float Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
  }
  std::uint64_t state;
};

// One layer of a film, drawn at `t`, the fraction 0..1 of the film, and `seconds` into it.
struct Layer {
  std::string shape;
  Color color;
  Data data;
};

void DrawSky(Canvas& canvas, const Data& sky) {
  const Color top = ReadColor(sky.items().at(0), "the sky's top");
  const Color bottom = ReadColor(sky.items().at(1), "the sky's bottom");
  for (int y = 0; y < canvas.height; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(std::max(1, canvas.height - 1));
    const Color row = {bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                       bottom.b + (top.b - bottom.b) * t, 1};
    for (int x = 0; x < canvas.width; ++x) {
      // Half a step of noise, the same in every frame, so the gradient shows no bands.
      const float noise = (static_cast<float>((x * 73 + y * 151) % 17) / 16 - 0.5f) / 255;
      canvas.Blend(x, y, {row.r + noise, row.g + noise, row.b + noise, 1}, 1);
    }
  }
}

void DrawDisc(Canvas& canvas, const Layer& layer, float t) {
  const Vector2 from = ReadPoint(layer.data["from"], {canvas.width / 2.0f, canvas.height / 2.0f});
  const Vector2 center = from + (ReadPoint(layer.data["to"], from) - from) * t;
  const float radius = Number(layer.data, "radius", 20);
  // A halo that fades with the square of the distance past the edge.
  const float glow = Number(layer.data, "glow", 0);
  for (int y = static_cast<int>(center.y - radius - glow); glow > 0 && y <= center.y + radius + glow; ++y) {
    for (int x = static_cast<int>(center.x - radius - glow); x <= center.x + radius + glow; ++x) {
      const float past = glm::distance(Vector2(x + 0.5f, y + 0.5f), center) - radius;
      if (past < 0 || past > glow) continue;
      const float fade = 1 - past / glow;
      canvas.Blend(x, y, layer.color, 0.45f * fade * fade);
    }
  }
  canvas.Ellipse(center, {radius, radius}, 0, layer.color);
}

void DrawStars(Canvas& canvas, const Layer& layer, float seconds) {
  Random random{static_cast<std::uint64_t>(Number(layer.data, "seed", 1))};
  const float above = Number(layer.data, "above", 0);
  const int count = static_cast<int>(Number(layer.data, "count", 30));
  for (int i = 0; i < count; ++i) {
    const float x = random.Next() * static_cast<float>(canvas.width);
    const float y = above + random.Next() * (static_cast<float>(canvas.height) - above);
    const float size = 0.6f + random.Next() * 1.1f;
    const float phase = random.Next() * static_cast<float>(kTau);
    const float twinkle = 0.55f + 0.45f * std::sin(seconds * 3 + phase);
    canvas.Ellipse({x, y}, {size, size}, 0, layer.color.WithAlpha(layer.color.a * twinkle));
  }
}

// Rolling ground whose top drifts left by `speed` pixels a second.
void DrawHills(Canvas& canvas, const Layer& layer, float seconds) {
  const float base = Number(layer.data, "base", canvas.height / 4.0f);
  const float rise = Number(layer.data, "height", 30);
  const float wavelength = std::max(8.0f, Number(layer.data, "wavelength", 200));
  const float shift = Number(layer.data, "speed", 0) * seconds + Number(layer.data, "phase", 0);
  for (int x = 0; x < canvas.width; ++x) {
    const float u = (static_cast<float>(x) + shift) / wavelength * static_cast<float>(kTau);
    const float top = base + rise * (0.65f * std::sin(u) + 0.35f * std::sin(u * 2.3f + 1.3f));
    for (int y = 0; y <= static_cast<int>(top) + 1; ++y)
      canvas.Blend(x, y, layer.color, top - static_cast<float>(y) + 0.5f);
  }
}

// A running wolf in profile, facing right, `size` pixels from nose to tail, its feet crossing from
// `from` to `to`. Units below are of a wolf 74 long.
void DrawWolf(Canvas& canvas, const Layer& layer, float t, float seconds) {
  const Vector2 from = ReadPoint(layer.data["from"], {0, canvas.height / 4.0f});
  const Vector2 at = from + (ReadPoint(layer.data["to"], from) - from) * t;
  const float s = Number(layer.data, "size", 74) / 74;
  const float stride = seconds * Number(layer.data, "strides", 2.5f) * static_cast<float>(kTau);
  const float bob = std::abs(std::sin(stride)) * 1.6f;
  const Color& c = layer.color;
  const auto p = [&](float x, float y) {
    return at + Vector2(x, y + 23 + bob) * s;
  };  // From the body's centre.

  // Legs first, so that the body covers their tops: two segments each, the far pair fainter. The
  // front legs fold back at the knee, the hind legs forward, as they swing through a gallop.
  const struct {
    float hip, phase;
    bool front, far;
  } legs[] = {
      {12, 0.0f, true, true}, {-13, 3.1f, false, true}, {12, 1.2f, true, false}, {-13, 4.3f, false, false}};
  for (const auto& leg : legs) {
    const float swing = std::sin(stride + leg.phase);
    const float upper = swing * 0.55f;
    const float lower =
        upper + (leg.front ? -1.0f : 1.0f) * 0.7f * std::max(0.0f, std::cos(stride + leg.phase));
    const Vector2 top = p(leg.hip, -2);
    const Vector2 knee = top + Vector2(std::sin(upper), -std::cos(upper)) * (11 * s);
    const Vector2 foot = knee + Vector2(std::sin(lower), -std::cos(lower)) * (11 * s);
    const Color shade = leg.far ? c.WithAlpha(c.a * 0.7f) : c;
    canvas.Capsule(top, knee, 2.6f * s, shade);
    canvas.Capsule(knee, foot, 1.9f * s, shade);
  }
  const float sway = std::sin(stride) * 2;
  canvas.Capsule(p(-18, 3), p(-29, -2 + sway), 3.6f * s, c);  // A bushy tail, hanging back.
  canvas.Capsule(p(-28, -1 + sway), p(-36, -7 + sway * 1.5f), 2.7f * s, c);
  canvas.Ellipse(p(0, 0), Vector2(20, 6.5f) * s, 0.03f * std::sin(stride), c);
  canvas.Ellipse(p(11, -1), Vector2(9, 8) * s, 0, c);        // Chest.
  canvas.Ellipse(p(-13, 0.5f), Vector2(8, 6.5f) * s, 0, c);  // Haunch.
  canvas.Capsule(p(14, 3), p(22, 10), 5 * s, c);             // Neck.
  const Vector2 head = p(24, 11);
  const auto h = [&](float x, float y) { return head + Vector2(x, y) * s; };
  canvas.Ellipse(head, Vector2(6, 5) * s, 0, c);
  canvas.Ellipse(h(6, -0.5f), Vector2(5, 3) * s, -0.1f, c);  // Muzzle, tapering to the nose.
  canvas.Triangle(h(2, 3), h(2, -4), h(14, -2), c);
  canvas.Triangle(h(-4, 2), h(0, 3.5f), h(-2.5f, 11), c);  // Ears.
  canvas.Triangle(h(-1, 3), h(3, 3.5f), h(1.5f, 10.5f), c);
}

// A short film, drawn and encoded now:
//   return VideoRecipe { width = 320, height = 400, fps = 24, seconds = 3, quality = 40,
//     sky = { "#1d2440", "#e07a5f" },
//     layers = { { shape = "disc", color = "#f4e9c1", radius = 28, from = { 240, 250 }, to = { 240, 320 } },
//                { shape = "hills", color = "#3d405b", base = 110, height = 24, speed = 30 } } }
// Layers are drawn in order over the sky; points are in pixels from the bottom-left corner, and a
// layer's `from` and `to` are where it stands at the first and the last frame.
void ImportVideo(Source& source) {
  const Data data = source.Evaluate();
  VideoEncoding encoding;
  encoding.width = static_cast<int>(Number(data, "width", 320));
  encoding.height = static_cast<int>(Number(data, "height", 400));
  encoding.framesPerSecond = static_cast<int>(Number(data, "fps", 24));
  encoding.quality = static_cast<int>(Number(data, "quality", 40));
  const float seconds = Number(data, "seconds", 2);
  if (!(seconds > 0 && seconds <= kLongestFilm))
    throw Error("a film lasts more than 0 and at most {} seconds", kLongestFilm);
  encoding.frames = std::max(1, static_cast<int>(std::lround(seconds * encoding.framesPerSecond)));

  std::vector<Layer> layers;
  const Data& layerList = data["layers"];  // None gives a film of the sky alone.
  for (const Data& item : layerList.isNil() ? std::vector<Data>() : layerList.items()) {
    Layer layer{item["shape"].isString() ? item["shape"].AsString() : "", ReadColor(item["color"], "a layer"),
                item};
    static const std::vector<std::string> kShapes = {"disc", "stars", "hills", "wolf"};
    if (std::ranges::find(kShapes, layer.shape) == kShapes.end())
      throw Error("'{}' is no shape: use disc, stars, hills or wolf", layer.shape);
    layers.push_back(std::move(layer));
  }
  const Data& sky = data["sky"];
  if (!sky.isNil() && sky.items().size() != 2) throw Error("the sky is { top colour, bottom colour }");

  const Bytes film = EncodeVideo(encoding, [&](int frame, Bitmap& picture) {
    Canvas canvas(encoding.width, encoding.height);
    if (!sky.isNil()) DrawSky(canvas, sky);
    const float time = static_cast<float>(frame) / static_cast<float>(encoding.framesPerSecond);
    const float t =
        encoding.frames > 1 ? static_cast<float>(frame) / static_cast<float>(encoding.frames - 1) : 0;
    for (const Layer& layer : layers) {
      if (layer.shape == "disc") DrawDisc(canvas, layer, t);
      if (layer.shape == "stars") DrawStars(canvas, layer, time);
      if (layer.shape == "hills") DrawHills(canvas, layer, time);
      if (layer.shape == "wolf") DrawWolf(canvas, layer, t, time);
    }
    canvas.CopyTo(picture);
  });
  source.Emit(source.name, Data::Table({{"$type", "VideoClip"}, {"data", std::string(AsText(film))}}));
}

const Importer kVideo{".video.lua", &ImportVideo};

}  // namespace
}  // namespace wolf::pack
