/*
 * Describes the math, colour, curve and byte types to the type table, so that content can set
 * their fields and scripts can build, compare and combine them. Each Describe fills the entry of
 * one type through a chain of builder calls, and the vector and colour ones end by adding
 * operators from shared templates. DescribeVector extends DescribeArithmetic, so an operator put
 * in the latter reaches colours as well. Where a name is repeated, the first overload that fits
 * the arguments is called, so the order of declaration counts.
 */
#include "engine/types/value_types.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

// BuildType keeps its result in a static, so each Describe below runs once, however often its
// entry is asked for.
const RegisterTypes<Vector2, Vector3, Vector4, Quaternion, Color, Rect, Ray, Keyframe, AnimationCurve, Bytes>
    kTypes{TypeGroup::kValue};

// Without kReadOnly, scripts may write these fields as well as read them.
constexpr unsigned kBoth = kAuthored | kScript;

template <class V>
void DescribeArithmetic(TypeBuilder<V>& type) {
  // Lua hands operands over in written order, so `v * 2` and `2 * v` need an overload each.
  type.Method("__add", [](const V& a, const V& b) -> V { return a + b; })
      .Method("__sub", [](const V& a, const V& b) -> V { return a - b; })
      .Method("__mul", [](const V& a, float s) -> V { return a * s; })
      .Method("__mul", [](float s, const V& a) -> V { return a * s; })
      .Method("__eq", [](const V& a, const V& b) { return a == b; })
      .Function("Lerp", &Lerp<V>);
}

template <class V>
void DescribeVector(TypeBuilder<V>& type) {
  DescribeArithmetic(type);
  // Lua passes a second operand even to the metamethod of a unary operator; the lambda accepts and
  // ignores it.
  type.Method("__unm", [](const V& a, const V&) -> V { return -a; })
      .Method("__div",
              [](const V& a, float s) -> V {
                // Float division would quietly give infinity or NaN, which then spreads through
                // later arithmetic. Negative zero compares equal to 0 and throws too.
                if (s == 0) throw Error("division by zero");
                return a / s;
              })
      .Property("magnitude", [](const V& a) { return glm::length(a); })
      .Property("normalized", [](const V& a) { return Normalized(a); })
      .StaticProperty("zero", [] { return V(0); })
      .StaticProperty("one", [] { return V(1); })
      .Function("Dot", [](const V& a, const V& b) { return glm::dot(a, b); })
      .Function("Distance", [](const V& a, const V& b) { return glm::distance(a, b); });
}

// Script indices start at 1: in four bytes, index 4 is bytes[3], while 0 and 5 throw. Empty bytes
// refuse every index. The result is a reference, so that Set can write through it.
std::uint8_t& ByteAt(Bytes& bytes, int index) {
  if (index < 1 || index > std::ssize(bytes)) throw Error("index {} is outside 1..{}", index, bytes.size());
  return bytes[index - 1];
}

}  // namespace

void Describe(TypeBuilder<Vector2>& type) {
  type.Name("Vector2")
      .Field("x", &Vector2::x, kBoth)
      .Field("y", &Vector2::y, kBoth)
      .Constructor<float, float>()
      .Method("__tostring", [](const Vector2& v) { return ToString(v); });
  DescribeVector(type);
}

void Describe(TypeBuilder<Vector3>& type) {
  type.Name("Vector3")
      .Field("x", &Vector3::x, kBoth)
      .Field("y", &Vector3::y, kBoth)
      .Field("z", &Vector3::z, kBoth)
      .Constructor<float, float, float>()
      .Function("Cross", [](const Vector3& a, const Vector3& b) { return glm::cross(a, b); })
      .Method("__tostring", [](const Vector3& v) { return ToString(v); });
  DescribeVector(type);
}

void Describe(TypeBuilder<Vector4>& type) {
  type.Name("Vector4")
      .Field("x", &Vector4::x, kBoth)
      .Field("y", &Vector4::y, kBoth)
      .Field("z", &Vector4::z, kBoth)
      .Field("w", &Vector4::w, kBoth)
      .Constructor<float, float, float, float>();
  DescribeVector(type);
}

void Describe(TypeBuilder<Quaternion>& type) {
  // The constructor is a lambda because scripts give x, y, z, w while the C++ constructor takes w
  // first: a script's (0, 0, 0, 1) becomes Quaternion(1, 0, 0, 0). The two "__mul" overloads are
  // told apart by their right operand, a rotation to combine or a vector to rotate.
  type.Name("Quaternion")
      .Field("x", &Quaternion::x, kBoth)
      .Field("y", &Quaternion::y, kBoth)
      .Field("z", &Quaternion::z, kBoth)
      .Field("w", &Quaternion::w, kBoth)
      .Constructor([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
      .Property("eulerAngles", &ToEuler)
      .StaticProperty("identity", [] { return Quaternion(); })
      .Function("Euler",
                [](float x, float y, float z) {
                  return FromEuler({x, y, z});
                })
      .Function("LookRotation", [](const Vector3& forward) { return LookRotation(forward); })
      .Function("Slerp", &Slerp)
      .Method("__mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
      .Method("__mul", [](const Quaternion& a, const Vector3& v) { return a * v; })
      .Method("__eq", [](const Quaternion& a, const Quaternion& b) { return a == b; });
}

void Describe(TypeBuilder<Color>& type) {
  type.Field("r", &Color::r, kBoth)
      .Field("g", &Color::g, kBoth)
      .Field("b", &Color::b, kBoth)
      .Field("a", &Color::a, kBoth)
      .Constructor([](float r, float g, float b, std::optional<float> a) {
        // Three numbers make an opaque colour: (1, 0, 0) gets an alpha of 1.
        return Color{r, g, b, a.value_or(1)};
      })
      .Constructor([](std::string_view text) { return ReadValue<Color>(text); })
      .StaticProperty("white", [] { return kWhite; })
      .StaticProperty("black", [] { return kBlack; })
      .StaticProperty("clear", [] { return kClear; })
      .Method("__tostring", [](const Color& c) {
        // Rounded to two decimals, so 0.456 shows as 0.46 and close colours can look equal in
        // text.
        return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a);
      });
  // Not DescribeVector: a colour can be added, scaled and blended, but has no length, negation or
  // division.
  DescribeArithmetic(type);
}

void Describe(TypeBuilder<Rect>& type) {
  // `size` and `center` have no setter, so scripts move or resize a Rect through its four fields.
  type.Field("x", &Rect::x, kBoth)
      .Field("y", &Rect::y, kBoth)
      .Field("width", &Rect::width, kBoth)
      .Field("height", &Rect::height, kBoth)
      .Constructor<float, float, float, float>()
      .Property("size", &Rect::size)
      .Property("center", &Rect::center)
      .Method("Contains", &Rect::Contains)
      .Method("__eq", [](const Rect& a, const Rect& b) { return a == b; });
}

void Describe(TypeBuilder<Ray>& type) {
  type.Field("origin", &Ray::origin, kBoth)
      .Field("direction", &Ray::direction, kBoth)
      .Constructor<Vector3, Vector3>()
      .Method("GetPoint", &Ray::GetPoint);
}

void Describe(TypeBuilder<Keyframe>& type) {
  // The number of arguments picks the constructor: two, or four.
  type.Field("time", &Keyframe::time, kBoth)
      .Field("value", &Keyframe::value, kBoth)
      .Field("inTangent", &Keyframe::inTangent, kBoth)
      .Field("outTangent", &Keyframe::outTangent, kBoth)
      .Constructor<float, float>()
      .Constructor<float, float, float, float>();
}

void Describe(TypeBuilder<AnimationCurve>& type) {
  // Content and scripts replace the whole list of keys through SetKeys, never the curve's storage
  // directly.
  type.Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys, kBoth)
      .Constructor<>()
      .Constructor<std::vector<Keyframe>>()
      .Function("Linear", &AnimationCurve::Linear)
      .Method("AddKey", &AnimationCurve::AddKey)
      .Method("Evaluate", &AnimationCurve::Evaluate);
}

void Describe(TypeBuilder<Bytes>& type) {
  // Get and Set share the index check in ByteAt. "__len" takes a second parameter only because Lua
  // passes one.
  type.Name("Bytes")
      .Constructor(&ToBytes)
      .Method("Get", [](Bytes& bytes, int index) { return ByteAt(bytes, index); })
      .Method("Set", [](Bytes& bytes, int index, std::uint8_t value) { ByteAt(bytes, index) = value; })
      .Method("__len", [](const Bytes& bytes, const ScriptValue&) { return bytes.size(); })
      .Method("__eq", [](const Bytes& a, const Bytes& b) { return a == b; })
      .Method("__tostring", [](const Bytes& bytes) { return AsText(bytes); });
}

}  // namespace wolf
