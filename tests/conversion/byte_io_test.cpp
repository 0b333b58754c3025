// Bytes read and written in place, in a stated byte order, only where they fit.
#include "conversion/byte_io.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

namespace l5 {
namespace {

using test::Bytes;

// The flash file writer patches the event list's offset into bytes already
// written; WriteAt writes only where every byte lands inside the buffer.
TEST(ByteIo, WriteAtWritesOnlyWithinTheBuffer) {
  const Bytes before = {1, 2, 3, 4, 5, 6};
  const struct {
    std::uint64_t offset;
    std::size_t count;
    bool written;
    Bytes after;
  } cases[] = {
      {0, 4, true, {0xA0, 0xA1, 0xA2, 0xA3, 5, 6}},
      {2, 4, true, {1, 2, 0xA0, 0xA1, 0xA2, 0xA3}},  // up to the last byte
      {3, 4, false, before},                         // one byte past the end
      {0, 7, false, before},                         // longer than the buffer
      {6, 0, true, before},                          // nothing, at the end
      {7, 0, false, before},                         // nothing, past the end
      {UINT64_MAX - 1, 4, false, before},            // offset + count wraps around
  };
  const Bytes bytes = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
  for (const auto& c : cases) {
    Bytes out = before;
    EXPECT_EQ(WriteAt(out, c.offset, std::span(bytes).first(c.count)), c.written)
        << c.offset << " + " << c.count;
    EXPECT_EQ(out, c.after) << c.offset << " + " << c.count;
  }
}

// Each reader names its byte order (a message catalogue may be big-endian);
// a read that does not fit leaves the position for a smaller one.
TEST(ByteIo, ReaderReadsInItsByteOrderAndRefusesWhatDoesNotFit) {
  const Bytes bytes = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    const bool little = order == ByteOrder::Little;
    ByteReader in(bytes, order);
    std::uint32_t word = 0;
    std::uint16_t half = 0;
    ASSERT_TRUE(in.ReadU32(word));
    EXPECT_EQ(word, little ? 0x78563412u : 0x12345678u);
    EXPECT_FALSE(in.ReadU32(word));
    EXPECT_EQ(in.Position(), 4u);
    ASSERT_TRUE(in.ReadU16(half));
    EXPECT_EQ(half, little ? 0xBC9Au : 0x9ABCu);
    EXPECT_FALSE(in.ReadU16(half));
    EXPECT_FALSE(in.Skip(1));
    EXPECT_FALSE(in.Seek(7));
    EXPECT_TRUE(in.Seek(6)) << "the end itself is a place";
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

}  // namespace
}  // namespace l5
