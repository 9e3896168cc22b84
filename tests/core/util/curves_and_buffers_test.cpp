/*
 * Checks curves, a number sequence, a byte buffer format and plane geometry against values worked
 * out by hand. Curve lengths are calculated before they are read, and a group places its points by
 * distance along its member curves. Buffer data passes from a writer to a reader, which has to
 * read in the order of the writes. Tests that need scripts or scene objects run on the engine
 * fixture, the others without it.
 */
#include "core/util/bezier.h"
#include "core/util/byte_array.h"
#include "core/util/my_random.h"
#include "core/util/tamrel_math.h"
#include "engine/base/error.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using CurvesTest = EngineTest;

TEST(BezierTest, LinesAndQuadraticCurves) {
  const auto line = Make<Bezier>(Vector3(0, 0, 0), Vector3(3, 4, 0));
  line->CalLenth();
  EXPECT_FLOAT_EQ(line->length, 5);
  // The direction is the unit vector (3, 4) / 5, and it is the same for a t beyond the end.
  for (const float t : {0.0f, 0.5f, 2.0f}) EXPECT_THAT(line->GetDir(t), IsNear(Vector3(0.6f, 0.8f, 0)));
  EXPECT_THAT(line->GetPointAtTime(2), IsNear(Vector3(6, 8, 0)));  // Not clamped.

  const auto curve = Make<Bezier>(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0));
  curve->CalLenth();
  EXPECT_NEAR(curve->length, 2, 1e-4);
  const auto bend = Make<Bezier>(Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0));
  // At t = 0.5 the three points weigh 1/4, 1/2 and 1/4: x is 0 + 0.5 + 0.5 and y is 0.5, so the
  // curve passes below its middle point.
  EXPECT_THAT(bend->GetPointAtTime(0.5f), IsNear(Vector3(1, 0.5f, 0)));
  EXPECT_THAT(bend->GetDir(0.5f), IsNear(Vector3(1, 0, 0)));
  // At the very end of a three-point curve the direction is zero, so a caller that turns an object
  // by it needs another heading there.
  EXPECT_EQ(bend->GetDir(1), Vector3(0));
}

TEST(BezierTest, AGroupIsWalkedByLength) {
  const auto group = Make<BezierGroup>();
  EXPECT_THROW(group->GetPointAtTime(0.5f), Error);
  group->AddBezier(*Make<Bezier>(Vector3(0, 0, 0), Vector3(1, 0, 0)));
  group->AddBezier(*Make<Bezier>(Vector3(1, 0, 0), Vector3(1, 0, 0)));  // Degenerate: left out.
  group->AddBezier(*Make<Bezier>(Vector3(1, 0, 0), Vector3(1, 3, 0)));
  EXPECT_EQ(group->beziers.size(), 2u);
  group->CalLenth();
  // Measuring again must start from zero; adding to the first result would give 8 instead of 1 +
  // 3.
  group->CalLenth();
  EXPECT_FLOAT_EQ(group->length, 4);
  EXPECT_THAT(group->GetPointAtTime(0.5f), IsNear(Vector3(1, 1, 0)));  // 1/3 along the second line.
  EXPECT_THAT(group->GetPointAtTime(1), IsNear(Vector3(1, 3, 0)));
  // A time is a share of the whole length: 0.1 of 4 is 0.4 units, still on the first line.
  EXPECT_THAT(group->GetPointAtTime(0.1f), IsNear(Vector3(0.4f, 0, 0)));
  EXPECT_THAT(group->GetDir(0.75f), IsNear(Vector3(0, 1, 0)));
}

TEST_F(CurvesTest, ScriptsBuildCurvesAndSequences) {
  // The line's length is read from the script's own object, although only the group was asked to
  // measure. The powType value equals the number of points given.
  Lua(R"lua(
    local group = BezierGroup()
    local line = Bezier(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 2))
    group:AddBezier(line)
    group:CalLenth()
    assert(line.length == 2 and group.length == 2 and line.powType == 2 and line.step == 100)
    assert(group:GetPointAtTime(0.5) == Engine.Vector3(0, 0, 1))
    local curve = Bezier(Engine.Vector3(0, 0, 0), Engine.Vector3(1, 1, 0), Engine.Vector3(2, 0, 0))
    assert(curve.powType == 3)
    local numbers = MyRandom.linit_random(1, 3)
    assert(#numbers == 3 and numbers[1] == 32422 and numbers[2] == 45287 and numbers[3] == 58516)
  )lua");
}

TEST(MyRandomTest, FollowsTheSequenceInSixtyFourBits) {
  EXPECT_EQ(MyRandom::linit_random(0, 1), std::vector<std::int64_t>{12345});
  EXPECT_EQ(MyRandom::linit_random(1, 3), (std::vector<std::int64_t>{32422, 45287, 58516}));
  EXPECT_TRUE(MyRandom::linit_random(5, 0).empty());
  // A negative start gives values that are zero or negative, so a caller must not use them as
  // indices unchecked.
  for (const std::int64_t value : MyRandom::linit_random(-7, 20)) EXPECT_TRUE(value > -65536 && value <= 0);
  // The multiplication wraps around rather than overflowing.
  EXPECT_EQ(MyRandom::linit_random(INT64_MAX, 1).size(), 1u);
  EXPECT_THROW(MyRandom::linit_random(1, -1), Error);
}

TEST(ByteArrayTest, WritesAndReadsTheBufferFormat) {
  ByteArrayWriter writer;
  writer.WriteInt(1);
  writer.WriteShort(2);
  writer.WriteUTF("é");
  // Integers are big-endian, and a string follows a two-byte count of its UTF-8 bytes, not its
  // characters: "é" counts 2.
  EXPECT_EQ(writer.data, (Bytes{0, 0, 0, 1, 0, 2, 0, 2, 0xC3, 0xA9}));
  // The length goes in front and covers what was written so far, 4 + 2 + 2 + 2 bytes, without its
  // own four. Later writes do not change it.
  writer.WriteLength();
  EXPECT_EQ(Bytes(writer.data.begin(), writer.data.begin() + 4), (Bytes{0, 0, 0, 10}));
  writer.WriteFloat(1.0f);
  writer.WriteByte(200);
  writer.WriteShort(-3);
  writer.WriteBytes(Bytes{7, 8});
  // Floats are little-endian, unlike the integers. Five bytes follow this one: one for the byte,
  // two for the short and two raw ones without a count.
  EXPECT_EQ(Bytes(writer.data.end() - 9, writer.data.end() - 5), (Bytes{0x00, 0x00, 0x80, 0x3F}));

  ByteArrayReader reader;
  reader.SetData(writer.Finish());
  EXPECT_EQ(reader.ReadInt(), 10);
  EXPECT_EQ(reader.ReadInt(), 1);
  EXPECT_EQ(reader.ReadShort(), 2);
  EXPECT_EQ(reader.ReadUTF(), "é");
  EXPECT_EQ(reader.ReadFloat(), 1.0f);
  EXPECT_EQ(reader.ReadByte(), 200);
  EXPECT_EQ(reader.ReadShort(), -3);
  // A failed read takes nothing, so the two bytes that are left can still be read next.
  EXPECT_THROW(reader.ReadBytes(3), Error);
  EXPECT_EQ(reader.ReadBytes(2), (Bytes{7, 8}));
  EXPECT_THROW(reader.ReadByte(), Error);
  // The count is a signed 16-bit number, so 32767 bytes is the longest string.
  EXPECT_THROW(writer.WriteUTF(std::string(32768, 'x')), Error);

  reader.SetData({0x80, 0x00, 'x'});  // A count of 32768 reads back negative.
  EXPECT_THROW(reader.ReadUTF(), Error);
  reader.SetData({0x00, 0x05, 'x'});
  EXPECT_THROW(reader.ReadUTF(), Error);
  // The count itself had been read before the text ran short, yet the position is back at the
  // start.
  EXPECT_EQ(reader.position, 0u);
}

TEST_F(CurvesTest, PlaneGeometry) {
  EXPECT_EQ(TamrelMath::Crossv2({1, 0}, {0, 1}), 1);
  // The arguments are two points, then their two directions: (0, 0) along x meets (2, -1) along y
  // at (2, 0). Parallel directions have no such point and throw.
  EXPECT_THAT(TamrelMath::InterPoint({0, 0}, {2, -1}, {1, 0}, {0, 1}), IsNear(Vector2(2, 0)));
  EXPECT_THROW(TamrelMath::InterPoint({0, 0}, {0, 1}, {1, 0}, {2, 0}), Error);

  const Ray down{Vector3(1, 10, 1), Normalized(Vector3(0, -1, 1))};
  // The ray falls as fast as it goes forward, so dropping 10 takes 10 times the root of 2 and
  // moves it from z = 1 to z = 11.
  EXPECT_NEAR(TamrelMath::GetPlaneCrossDistance(down, 0), 10 * std::sqrt(2.0f), 1e-4);
  EXPECT_THAT(TamrelMath::GetPlaneCrossPoint(down, 0), IsNear(Vector3(1, 0, 11)));
  // A ray parallel to the plane throws even when it starts in the plane.
  EXPECT_THROW(TamrelMath::GetPlaneCrossDistance(Ray{Vector3(0), Vector3(1, 0, 0)}, 0), Error);

  const auto object = SceneObject::Create("Eye");
  object->transform().SetPosition(Vector3(0, 5, 0));
  object->transform().SetEulerAngles(Vector3(0, 90, 0));  // Faces +x.
  const Ray ray = TamrelMath::GetTransformRay(object->transform(), Vector3(0, 0, 1));
  EXPECT_THAT(ray.origin, IsNear(Vector3(0, 5, 0)));
  EXPECT_THAT(ray.direction, IsNear(Vector3(1, 0, 0)));
  EXPECT_EQ(TamrelMath::V3t2(Vector3(1, 2, 3)), Vector2(1, 3));

  // A camera 10 above the ground, looking straight down, sees 2 * 10 * tan(fov / 2) by that times aspect.
  const auto eye = SceneObject::Create("Camera")->AddComponent<Camera>();
  eye->transform().SetPosition(Vector3(0, 10, 0));
  eye->transform().SetEulerAngles(Vector3(90, 0, 0));
  const float a = 10 * std::tan(glm::radians(eye->fieldOfView / 2));
  const Rect seen = TamrelMath::GetCameraToPlaneRect(*eye, 0);
  const float across = a * eye->aspect();
  // The rectangle starts at its lowest corner, not its centre, and its y and height run along the
  // world's z.
  EXPECT_THAT(Vector4(seen.x, seen.y, seen.width, seen.height),
              IsNear(Vector4(-across, -a, 2 * across, 2 * a)));
  EXPECT_EQ(TamrelMath::V2t3(Vector2(1, 3)), Vector3(1, 0, 3));
}

}  // namespace
}  // namespace wolf::test
