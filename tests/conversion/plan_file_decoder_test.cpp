#include "conversion/plan_file_decoder.h"
#include "conversion/errors.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

using test::Bytes;

std::string DecodeError(const Bytes& file) {
  return test::ErrorText<PlanFileError>([&] { DecodePlanFile(file, "p.l5s"); });
}

TEST(PlanFileDecoder, DecodesTheWorkedExample) {
  const TPlanFileContents plan = DecodePlanFile(test::WorkedPlanFile(), "p.l5s");
  EXPECT_EQ(plan.FlashPath, "C:\\p\\x.bin");
  ASSERT_EQ(plan.Lists.size(), 3u);
  EXPECT_EQ(plan.Lists[0].Offset, 746);
  EXPECT_EQ(plan.Lists[0].Words, (std::vector<std::uint16_t>{0x21E0, 0x0B40}));
  EXPECT_EQ(plan.Lists[0].Days, (std::vector<std::uint16_t>{0, 2}));
  EXPECT_EQ(plan.Lists[1].Offset, 754);
  EXPECT_EQ(plan.Lists[1].Days, (std::vector<std::uint16_t>{1}));
  EXPECT_EQ(plan.Lists[2].Offset, 759);
  EXPECT_EQ(plan.Lists[2].Words, (std::vector<std::uint16_t>{0x6000}));
  EXPECT_EQ(plan.Lists[2].Days, (std::vector<std::uint16_t>{365}));
  EXPECT_EQ(plan.Table[3], 0xFFFF);
}

// Damage to the worked example at one place, and what must be said of it.
struct Damage {
  const char* name;
  friend void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }
  std::size_t offset;
  int value;  // the new byte, or -1 to cut the file there, or -2 to append one
  const char* message;
};

class DamagedPlanFiles : public testing::TestWithParam<Damage> {};

TEST_P(DamagedPlanFiles, AreRefusedNamingTheOffset) {
  const Damage& d = GetParam();
  Bytes file = test::WorkedPlanFile();
  if (d.value == -1) {
    file.resize(d.offset);
  } else if (d.value == -2) {
    file.push_back(0);
  } else {
    file[d.offset] = static_cast<std::uint8_t>(d.value);
  }
  EXPECT_EQ(DecodeError(file), std::string("Invalid timer plan file \"p.l5s\": ") + d.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPlanFiles,
    testing::Values(
        Damage{"HeaderCheck", 2, 0xF0,
               "the check byte at offset 2 does not match the header length"},
        Damage{"TableCut", 700, -1,
               "the day table at offset 14 runs past the end of the file (700 bytes)"},
        Damage{"CountCheck", 747, 0xFE, "the check byte at offset 747 does not match its count"},
        Damage{"ZeroCount", 754, 0x00, "the check byte at offset 755 does not match its count"},
        Damage{"WordCheck", 750, 0x00,
               "the check byte at offset 750 does not match its switch word"},
        Damage{"WordFlipped", 748, 0xE1,
               "the check byte at offset 750 does not match its switch word"},
        Damage{"ListCut", 762, -1,
               "the day list at offset 759 holds 1 switch word (3 bytes), but only 1 byte follows "
               "its count"},
        Damage{"TrailingByte", 0, -2, "the day list at offset 764 ends inside its count"},
        Damage{"TableIntoAList", 14, 0xEB,
               "the day table entry of day 0 (at offset 14) points to offset 747, where no day "
               "list starts"},
        Damage{"UnusedList", 16, 0xEA, "the day list at offset 754 is used by no day"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanFileDecoder, RefusesWhatCheckBytesCannotCatch) {
  const std::string prefix = "Invalid timer plan file \"p.l5s\": ";
  Bytes file = test::WorkedPlanFile();
  file[0] = 0x0F;  // header length 15 with a matching check byte, but P is 10
  file[2] = 0xF0;
  EXPECT_EQ(DecodeError(file),
            prefix + "the header length at offset 0 is 15, but a path of 10 bytes makes it 14");

  file = test::WorkedPlanFile();
  file[754] = 0x00;  // day 1's list: a count of 0 with a matching check byte
  file[755] = 0xFF;
  EXPECT_EQ(DecodeError(file), prefix + "the day list at offset 754 counts no switch words");

  file = test::WorkedPlanFile();
  file[761] = 0x80;  // day 365's word: time step 0x1680 = 5760, check byte matching
  file[762] = 0x76;
  file[763] = static_cast<std::uint8_t>(0xFF - ((0x80 + 0x76) & 0xFF));
  EXPECT_EQ(DecodeError(file), prefix +
                                   "the switch word at offset 761 has time step 5760, past the end "
                                   "of the day (5759)");
}

TEST(PlanFileDecoder, EveryCutOfTheWorkedExampleIsRefused) {
  const Bytes whole = test::WorkedPlanFile();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(DecodePlanFile(cut, "p.l5s"), PlanFileError) << "cut at " << length;
  }
}

}  // namespace
}  // namespace l5
