/*
 * Parses colours and does the angle, rotation and matrix arithmetic, taking degrees and working in
 * radians. DeltaAngle and ToEuler wrap their angles through Repeat. FromEuler and ToEuler must
 * keep the same axis order, or a rotation does not survive the round trip.
 */
#include "engine/base/math.h"

#include <fmt/core.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace wolf {

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const std::size_t digits = text.size() <= 4 ? 1 : 2;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    // One digit spans 0..15 and two span 0..255: "#f80" gives 1, 0.53 and 0, and alpha keeps its
    // 1.
    channels[i] = value / (digits == 1 ? 15.0f : 255.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

int ToInt(double value) {
  return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, INT_MIN, INT_MAX));
}

float Repeat(float value, float length) {
  if (length <= 0) return 0;
  // -30 in 360 floors to -1 turn and gives 330. For a tiny negative value the result rounds to 360
  // itself, which the next line turns into 0, as it does NaN.
  const float wrapped = value - std::floor(value / length) * length;
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

Quaternion FromEuler(const Vector3& degrees) {
  const Vector3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
         glm::angleAxis(radians.z, kForward);
}

Vector3 ToEuler(const Quaternion& rotation) {
  // Column 2 is the turned forward axis: (sin y cos x, -sin x, cos y cos x). Pitch is therefore
  // found within -90..90, and 100 reads back as 80 with yaw and roll turned by 180.
  const glm::mat3 m = glm::mat3_cast(rotation);
  const float cosPitch = std::hypot(m[2].x, m[2].z);
  Vector3 radians(std::atan2(-m[2].y, cosPitch), 0, 0);
  if (cosPitch > 1e-4f) {
    radians.y = std::atan2(m[2].x, m[2].z);
    radians.z = std::atan2(m[0].y, m[1].y);
  } else {  // Looking straight up or down, yaw and roll are one turn.
    // Roll stays 0 and yaw takes the whole turn: pitch 90, yaw 50, roll 20 reads back as yaw 30.
    radians.y = std::atan2(-m[0].z, m[0].x);
  }
  // Rounding noise just below zero would otherwise read as 360.
  const auto wrap = [](float angle) {
    return std::abs(angle) < 1e-6f ? 0 : Repeat(glm::degrees(angle), 360);
  };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalized(axis);
  return unit == Vector3(0) ? Quaternion() : glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalized(forward);
  if (z == Vector3(0)) return {};
  Vector3 x = Normalized(glm::cross(up, z));
  // An up parallel to forward gives no side axis, so one is made from the part of right that is
  // across forward, or from kUp when forward lies close to right.
  if (x == Vector3(0)) x = Normalized(std::abs(z.x) < 0.9f ? kRight - z * z.x : glm::cross(kUp, z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
          Vector4(position, 1)};
}

std::string ToString(const Vector2& v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }
std::string ToString(const Vector3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

}  // namespace wolf
