/*
 * Checks how Packet lays out, writes, reads and compares frames, first from C++ and then through
 * its Lua binding. A sending packet starts with a 4096-byte buffer and is completed by Finish; one
 * filled by Set holds a received frame, which writers leave unchanged. The tests follow the cursor
 * closely: in a sending packet Size is offset minus 4, because the length word is not counted, and
 * after a failed call they check where the cursor stopped.
 */
#include "platform/net/packet.h"

#include "engine/base/error.h"

#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;

// Set takes the first four bytes as the type and leaves the cursor at 4, so a frame given here has
// a type but no length word.
Packet Received(const Bytes& frame) {
  Packet packet;
  packet.Set(static_cast<std::int32_t>(frame.size()), frame, 0);
  return packet;
}

TEST(PacketTest, SendingPacketLayout) {
  Packet packet(7);
  EXPECT_EQ(packet.Size(), 4);
  EXPECT_EQ(packet.offset, 8);
  EXPECT_EQ(packet.GetBytes(), Bytes(4096));
  packet.WriteInt(1);
  packet.Finish();
  // The type and one int make 8. The length word does not count itself, so the frame takes 12
  // bytes.
  EXPECT_EQ(packet.Size(), 8);
  EXPECT_EQ(Bytes(packet.GetBytes().begin(), packet.GetBytes().begin() + 12),
            (Bytes{0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0, 1}));
}

TEST(PacketTest, WritersAndReadersRoundTrip) {
  Packet out(300);
  out.WriteChar(0x141);  // Keeps 0x41.
  out.WriteByte(0xFE);
  out.WriteShort(-2);
  out.WriteUShort(65535);
  out.WriteInt(-123456789);
  out.WriteUInt(4000000000u);
  out.WriteString("狼 wolf");
  out.WriteString("");
  out.WriteBytes(Bytes{1, 2, 3});
  out.WriteBlock(Bytes{9, 8});
  out.Finish();

  Packet in;
  in.Set(out.Size(), out.GetBytes(), 4);  // The frame without its length word.
  EXPECT_EQ(in.Type(), 300);
  EXPECT_EQ(in.ReadChar(), 0x41);
  EXPECT_EQ(in.ReadByte(), 0xFE);
  EXPECT_EQ(in.ReadShort(), -2);
  EXPECT_EQ(in.ReadUShort(), 65535);
  EXPECT_EQ(in.ReadInt(), -123456789);
  EXPECT_EQ(in.ReadUInt(), 4000000000u);
  EXPECT_EQ(in.ReadString(), "狼 wolf");
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.ReadBytes(3), (Bytes{1, 2, 3}));
  EXPECT_EQ(in.ReadBlock(), (Bytes{9, 8}));
  // The buffer of a received packet has no length word, so once everything is read offset equals
  // Size, without the difference of 4 seen when sending.
  EXPECT_EQ(in.offset, in.Size());
  // One cursor is at the end and the other at 4, so equality must not depend on offset.
  EXPECT_TRUE(
      in.Equals(Received(Bytes(out.GetBytes().begin() + 4, out.GetBytes().begin() + 4 + out.Size()))));
}

TEST(PacketTest, ReadersAtAndPastTheEnd) {
  Packet empty = Received({0, 0, 0, 1});
  // With nothing left, ReadChar gives the character '0' (0x30) where the other number readers
  // below give 0, and the cursor stays put.
  EXPECT_EQ(empty.ReadChar(), 0x30);
  EXPECT_EQ(empty.ReadByte(), 0);
  EXPECT_EQ(empty.ReadShort(), 0);
  EXPECT_EQ(empty.ReadInt(), 0);
  EXPECT_EQ(empty.ReadString(), "");
  EXPECT_EQ(empty.ReadBytes(1), std::nullopt);
  EXPECT_EQ(empty.ReadBlock(), std::nullopt);
  EXPECT_EQ(empty.offset, 4);

  Packet three = Received({0, 0, 0, 1, 0xAA, 0xBB, 0xCC});
  // Too little data is an error, unlike none at all. The throw must not move the cursor: the three
  // bytes still yield a short, then one is left.
  EXPECT_THROW(three.ReadInt(), Error);
  EXPECT_EQ(three.offset, 4);
  EXPECT_EQ(three.ReadShort(), static_cast<std::int16_t>(0xAABB));
  EXPECT_THROW(three.ReadShort(), Error);  // One byte left.
  EXPECT_EQ(three.offset, 6);

  // A count past the data: an empty string, the cursor after the count.
  Packet string = Received({0, 0, 0, 1, 0, 5, 'a', 'b'});
  EXPECT_EQ(string.ReadString(), "");
  EXPECT_EQ(string.offset, 6);

  // Malformed UTF-8 turns into U+FFFD.
  Packet bad = Received({0, 0, 0, 1, 0, 2, 0xFF, 'x'});
  EXPECT_EQ(bad.ReadString(), "\xEF\xBF\xBDx");
}

TEST(PacketTest, CountsThatThePeerControls) {
  // ReadBlock's count comes from the peer: negative, huge or past the end gives no array.
  for (const Bytes& count :
       {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0x7F, 0xFF, 0xFF, 0xFF}, Bytes{0, 0, 0, 3}}) {
    Bytes frame = {0, 0, 0, 1};
    frame.insert(frame.end(), count.begin(), count.end());
    frame.push_back(1);
    Packet packet = Received(frame);
    EXPECT_EQ(packet.ReadBlock(), std::nullopt);
    EXPECT_EQ(packet.offset, 8);  // After the count.
  }
  Packet packet = Received({0, 0, 0, 1, 5});
  // This count comes from the caller, not from the frame, so there is nothing to step over and the
  // cursor stays at 4.
  EXPECT_EQ(packet.ReadBytes(-1), std::nullopt);
  EXPECT_EQ(packet.ReadBytes(0x7FFFFFFF), std::nullopt);
  EXPECT_EQ(packet.offset, 4);

  // Set outside its buffer, or too short for a type.
  const Bytes buffer(10);
  Packet target;
  // In turn: 4 + 8 passes the end of 10 bytes, a negative start, a negative size, a size below the
  // type's four bytes, and a sum that would overflow a signed 32-bit integer.
  EXPECT_THROW(target.Set(8, buffer, 4), Error);
  EXPECT_THROW(target.Set(4, buffer, -1), Error);
  EXPECT_THROW(target.Set(-4, buffer, 0), Error);
  EXPECT_THROW(target.Set(3, buffer, 0), Error);
  EXPECT_THROW(target.Set(0x7FFFFFFF, buffer, 0x7FFFFFFF), Error);
  EXPECT_EQ(target.Size(), 0);
}

TEST(PacketTest, WritersThatDoNotFit) {
  Packet packet(1);
  EXPECT_THROW(packet.WriteString(std::string(4095, 'a')), Error);  // Needs 4097 of the 4088 left.
  EXPECT_EQ(packet.offset, 10);                                     // Its count stays written.
  EXPECT_EQ(packet.Size(), 6);

  // 65,536 units or more fail as well, without a count that could not describe them.
  Packet big(1);
  EXPECT_THROW(big.WriteString(std::string(65536, 'a')), Error);
  EXPECT_EQ(big.offset, 8);

  Packet full(1);
  // 8 + 4086 leaves two bytes: too few for the int, which fails without moving the cursor, but
  // enough for the short.
  full.WriteBytes(Bytes(4086));
  EXPECT_THROW(full.WriteInt(1), Error);
  EXPECT_EQ(full.offset, 4094);
  full.WriteShort(1);
  EXPECT_THROW(full.WriteByte(1), Error);
  // Even an empty block needs four bytes for its count.
  EXPECT_THROW(full.WriteBlock({}), Error);
  EXPECT_EQ(full.offset, 4096);
  EXPECT_EQ(full.Size(), 4092);
}

TEST(PacketTest, ReceivedPacketIgnoresWriters) {
  Packet packet = Received({0, 0, 0, 9, 1, 2});
  const Bytes before = packet.GetBytes();
  packet.WriteInt(5);
  packet.WriteString("x");
  packet.WriteBytes(Bytes{1});
  packet.Finish();
  EXPECT_EQ(packet.GetBytes(), before);
  EXPECT_EQ(packet.Size(), 6);
}

// A sending packet that Set fills holds a received frame from then on: writers leave it alone, so none
// runs past its data, and it is no longer one that can be sent.
TEST(PacketTest, SetTurnsASendingPacketIntoAReceivedOne) {
  const Bytes frame{0, 0, 0, 7, 1, 2, 3, 4};
  Packet packet(3);
  packet.Set(static_cast<std::int32_t>(frame.size()), frame, 0);
  EXPECT_FALSE(packet.Storing());
  packet.WriteInt(9);
  packet.WriteBytes(Bytes(100, 0xEE));
  packet.WriteString("howl");
  packet.Finish();
  EXPECT_EQ(packet.GetBytes(), frame);
  EXPECT_EQ(packet.Size(), 8);
  EXPECT_EQ(packet.ReadInt(), 0x01020304);
}

TEST(PacketTest, TextFormAndEquality) {
  EXPECT_EQ(Received({0x00, 0x0A, 0xFF, 0x3F}).ToString(), "0,a,ff,3f,");
  Packet a(5), b(5);
  a.WriteInt(1);
  b.WriteInt(1);
  EXPECT_TRUE(a.Equals(b));
  // The byte written equals the zero already in the buffer, so the packets differ in Size alone, 9
  // against 8.
  b.WriteByte(0);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(Packet().Equals(Packet()));
}

class PacketScriptTest : public EngineTest {};

TEST_F(PacketScriptTest, ScriptsBuildAndReadPackets) {
  // The size of 19 is the type, the int, "hi" after a two-byte count and "abc" after a four-byte
  // one. Get(4) reads the low byte of the length word because Get counts from 1, while the start
  // passed to Set counts from 0.
  Lua(R"(
    assert(Packet.BufferSize == 4096)
    local p = Packet(7)
    assert(p.Size == 4 and p.Type == 7 and p.Storing)
    p:WriteInt(1)
    p:WriteString("hi")
    p:WriteBlock(Engine.Bytes("abc"))
    p:Finish()
    assert(p.Size == 4 + 4 + 4 + 7)
    local bytes = p:GetBytes()
    assert(#bytes == 4096 and bytes:Get(4) == 19)

    local q = Packet()
    assert(q.Size == 0 and not q.Storing and q:ReadChar() == 0x30)
    q:Set(p.Size, bytes, 4)
    assert(q.Type == 7 and q:ReadInt() == 1 and q:ReadString() == "hi")
    assert(tostring(q:ReadBlock()) == "abc" and q:ReadBlock() == nil and q:ReadBytes(1) == nil)
    q:SetType(9)
    assert(q.Type == 9)
  )");
  EXPECT_THAT(LuaError("Packet(1):WriteBytes(Engine.Bytes(string.rep('x', 5000)))"),
              HasSubstr("does not fit"));
  EXPECT_THAT(LuaError("local p = Packet(1); p.Size = 3"), HasSubstr("Size"));
}

}  // namespace
}  // namespace wolf::test
