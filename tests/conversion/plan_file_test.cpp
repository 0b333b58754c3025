#include "conversion/plan_file.h"
#include "conversion/cp1251.h"
#include "conversion/day_folding.h"
#include "conversion/errors.h"
#include "conversion/flash_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace l5 {
namespace {

using test::Bytes;

TEST(CheckByte, IsTheComplementOfTheByteSum) {
  const std::uint8_t word[2] = {0x34, 0x12};
  const std::uint8_t one[1] = {0x02};
  EXPECT_EQ(CheckByte(word, 2), 0xB9);
  EXPECT_EQ(CheckByte(one, 1), 0xFD);
  EXPECT_EQ(CheckByte(nullptr, 0), 0xFF);
  const std::uint8_t wrapping[3] = {0xFF, 0xFF, 0x03};  // sum 0x201
  EXPECT_EQ(CheckByte(wrapping, 3), 0xFE);

  std::vector<std::uint8_t> file = {0xAA};
  WriteChecked(file, word, 2);
  EXPECT_EQ(file, (std::vector<std::uint8_t>{0xAA, 0x34, 0x12, 0xB9}));
}

TYearPlan FoldedWorkedExample() {
  TYearPlan plan;
  TStateCodes codes;
  ParseFlashFile(test::WorkedFlashFile(), "x.bin", plan, codes);
  FoldDays(plan);
  return plan;
}

TEST(PlanFile, EncodesTheWorkedExampleByteForByte) {
  const TYearPlan plan = FoldedWorkedExample();
  EXPECT_EQ(plan.Days[2].SameAs, 0);
  const Bytes file = EncodePlanFile(plan, "C:\\p\\x.bin");
  EXPECT_EQ(file.size(), 764u);
  EXPECT_EQ(file, test::WorkedPlanFile());
}

TEST(PlanFile, AYearWithoutPointsIsHeaderAndEmptyTable) {
  TYearPlan plan;
  FoldDays(plan);
  const Bytes file = EncodePlanFile(plan, "");
  Bytes expected = {0x04, 0x00, 0xFB, 0x00};
  expected.resize(4 + 732, 0xFF);
  EXPECT_EQ(file, expected);
}

TEST(PlanFile, HeaderPathIsStoredInCodePage1251) {
  TYearPlan plan;
  FoldDays(plan);
  const std::string path = "D:\\Планы\\ёж.bin";
  const Bytes file = EncodePlanFile(plan, path);
  const Bytes header(file.begin(), file.begin() + 4 + 15);
  const Bytes expected = {19,   0,    0xEC, 15,   'D',  ':', '\\', 0xCF, 0xEB, 0xE0,
                          0xED, 0xFB, '\\', 0xB8, 0xE6, '.', 'b',  'i',  'n'};
  EXPECT_EQ(header, expected);
  EXPECT_EQ(ParsePlanHeader(file, "p.l5s"), path);
}

// The one rule every front end asks before a path goes into a header or to
// the plan editor library: what it refuses, and why.
TEST(FlashPath, FitsCodePage1251InAtMost255Bytes) {
  struct Case {
    std::string path;
    bool fits;
    char32_t unmappable;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"", true, 0, 0},
      {"D:\\Планы\\ёж.bin", true, 0, 0},
      {std::string(255, 'a'), true, 0, 0},
      {std::string(254, 'a') + "ж", true, 0, 0},  // one byte in 1251, two in UTF-8
      {std::string(256, 'a'), false, 0, 256},
      {std::string(255, 'a') + "ж", false, 0, 256},
      {"C:\\✓.bin", false, U'✓', 0},
      {"C:\\\xFF.bin", false, U'\uFFFD', 0},           // not UTF-8
      {std::string(300, 'a') + "€✓", false, U'✓', 0},  // the character is named first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 20) + " (" + std::to_string(c.path.size()) + " bytes)");
    FlashPathProblem problem;
    const std::optional<std::string> bytes = FlashPathBytes(c.path, &problem);
    EXPECT_EQ(bytes.has_value(), c.fits);
    EXPECT_EQ(problem.unmappable, c.unmappable);
    EXPECT_EQ(problem.bytes, c.bytes);
    if (bytes) {
      EXPECT_EQ(*bytes, Utf8ToCp1251(c.path));
    }
  }
}

std::string RefusalOf(const TYearPlan& plan, const std::string& path) {
  return test::ErrorText<SaveRefusedError>([&] { EncodePlanFile(plan, path); });
}

TYearPlan FoldedPlanWithDays(std::size_t days, std::size_t points, std::size_t lastPoints = 0) {
  TYearPlan plan;
  for (std::size_t day = 0; day < days; ++day) {
    const std::size_t count = day + 1 == days && lastPoints ? lastPoints : points;
    for (std::size_t i = 0; i < count; ++i) {
      // The first point tells the days apart; no two days fold together.
      plan.AddPoint(day, {static_cast<std::uint16_t>(i == 0 ? day : i * 100), 1, 0});
    }
  }
  FoldDays(plan);
  return plan;
}

TEST(PlanFile, RefusesWhatTheFormatCannotHold) {
  TYearPlan empty;
  FoldDays(empty);
  EXPECT_EQ(RefusalOf(empty, std::string(255, 'a')), "(no error)");
  EXPECT_EQ(RefusalOf(empty, std::string(256, 'a')),
            "the flash file path is 256 bytes long in code page 1251, but the file's header holds "
            "at most 255");
  EXPECT_EQ(RefusalOf(empty, std::string(256, 'a') + "ж"),
            "the flash file path is 257 bytes long in code page 1251, but the file's header holds "
            "at most 255");
  EXPECT_EQ(RefusalOf(empty, std::string(245, 'a') + "жжжжжжжжжж"), "(no error)")
      << "the limit counts 1251 bytes, not UTF-8 bytes";
  EXPECT_EQ(RefusalOf(empty, "C:\\plans\\✓.bin"),
            "the flash file path \"C:\\plans\\✓.bin\" holds the character \"✓\" (U+2713), "
            "which code page 1251 of the file's header cannot store");

  EXPECT_EQ(RefusalOf(FoldedPlanWithDays(3, 255), ""), "(no error)");
  EXPECT_EQ(RefusalOf(FoldedPlanWithDays(3, 256), ""),
            "day 0 has 256 switch points, but a day holds at most 255");
}

TEST(PlanFile, DayListsMustStartBelowTheEmptyMarker) {
  // 84 lists of 255 points and one of 38 end exactly at 0xFFFF with a path
  // of 255 bytes, or at 0xFFFE with 254.
  TYearPlan plan = FoldedPlanWithDays(86, 255, 1);
  plan.SetPoints(84, plan.Points(84).first(38));
  FoldDays(plan);
  EXPECT_EQ(RefusalOf(plan, std::string(255, 'p')),
            "the day list of day 85 would start at offset 65535, past the last offset the day "
            "table can hold (65534)");
  const Bytes file = EncodePlanFile(plan, std::string(254, 'p'));
  const std::size_t lastEntry = 4 + 254 + 2 * 85;
  EXPECT_EQ(file[lastEntry] | file[lastEntry + 1] << 8, 0xFFFE);
  EXPECT_EQ(file.size(), 0xFFFEu + 2 + 3);
}

TEST(PlanHeader, ReadsThePathAndNothingElse) {
  EXPECT_EQ(ParsePlanHeader(Bytes{0, 0, 0, 0}, "p.l5s"), "");
  EXPECT_EQ(ParsePlanHeader(Bytes{9, 9, 9, 2, 'a', 'b', 0xDE, 0xAD}, "p.l5s"), "ab");
  EXPECT_EQ(ParsePlanHeader(Bytes{0, 0, 0, 3, 0xC0, 0x98, 0xFF}, "p.l5s"), "А\u0098я")
      << "every byte decodes, 0x98 included";
}

TEST(PlanHeader, RefusesFilesTooShortForTheirHeader) {
  const struct {
    Bytes bytes;
    const char* message;
  } cases[] = {
      {{}, "it is 0 bytes long, too short for its header (4 bytes)"},
      {{7, 0, 0xF8}, "it is 3 bytes long, too short for its header (4 bytes)"},
      {{7, 0, 0xF8, 3, 'a', 'b'}, "its header holds a path of 3 bytes, but the file ends after 6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::ErrorText<PlanFileError>([&] { ParsePlanHeader(c.bytes, "p.l5s"); }),
              std::string("Invalid timer plan file \"p.l5s\": ") + c.message);
  }
}

TEST(PlanHeader, ReadsFromDisk) {
  test::TempDir dir;
  test::WriteBytes(dir / "p.l5s", test::WorkedPlanFile());
  EXPECT_EQ(ReadPlanHeader(dir / "p.l5s"), "C:\\p\\x.bin");
  EXPECT_EQ(test::ErrorText<FileOpenError>([&] { ReadPlanHeader(dir / "none.l5s"); }),
            "Cannot open file \"" + dir / "none.l5s" + "\". " + test::kNoSuchFile);
}

}  // namespace
}  // namespace l5
