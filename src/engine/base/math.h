#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>

// Space is left-handed: x right, y up, z forward. Angles are in degrees.
namespace wolf {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// The lower bound wins when the bounds cross, and for NaN.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  if (!(value >= low) || high < low) return low;
  return value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// A colour as it is stored in pixels and vertices.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color32 From(const Color& color) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
    constexpr auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return min() + size() * 0.5f; }
  // The minimum edges are inside, the maximum edges outside.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vector3 origin;
  Vector3 direction = kForward;

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
// The zero vector for one too short to have a direction.
template <class Vector>
Vector Normalized(const Vector& vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector(0);
}

// 0 when the divisor is 0.
constexpr float SafeDivide(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }
constexpr float InverseLerp(float from, float to, float value) {
  return Clamp01(SafeDivide(value - from, to - from));
}
// Truncates, saturating at the ends of the range; NaN gives 0.
int ToInt(double value);
// Wraps into 0..length.
float Repeat(float value, float length);
// The shortest turn between two angles, -180..180.
float DeltaAngle(float from, float to);

// Euler angles are applied z, x, y and read back in 0..360.
Quaternion FromEuler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The identity for a zero direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
// Scales, then rotates, then moves.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

// "(1.0, 2.5)"
std::string ToString(const Vector2& vector);
std::string ToString(const Vector3& vector);

}  // namespace wolf
