// The switch word: a point's channels and its time in 15-second steps.
#include "conversion/switch_word.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

struct WordCase {
  std::uint16_t time;
  std::uint8_t state;
  std::uint16_t word;
};

TEST(SwitchWord, ChannelBitsFollowTheBase5Digits) {
  const WordCase cases[] = {
      {0, 0, 0x0000},   {0, 1, 0x2000},   {0, 5, 0x4000},   {0, 25, 0x8000}, {0, 7, 0x6000},
      {0, 124, 0xE000}, {0, 2, 0x2000},   {0, 50, 0x8000},  {0, 30, 0xC000}, {0, 100, 0x8000},
      {0, 125, 0x0000}, {0, 126, 0x2000}, {0, 127, 0x2000},  // a fourth digit has no channel and is
                                                             // lost
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(SwitchWord(c.time, c.state), c.word) << "state " << int{c.state};
  }
}

TEST(SwitchWord, TimeTruncatesToWhole15SecondSteps) {
  const WordCase cases[] = {
      {0, 0, 0},      {7, 0, 0},        {8, 0, 1},        {14, 0, 1},           {15, 0, 2},
      {3600, 0, 480}, {21600, 0, 2880}, {43199, 0, 5759}, {43199, 124, 0xF67F},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(SwitchWord(c.time, c.state), c.word) << "time " << c.time;
  }
}

}  // namespace
}  // namespace l5
