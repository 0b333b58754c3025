// The kind of a file told from its first bytes.
#include "planning/file_kind.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace l5::planning {
namespace {

using test::Bytes;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A flash file of no states whose event list, at offset 5, counts `count`
// events and holds `held` of them.
Bytes Flash(std::uint32_t count, std::size_t held) {
  Bytes bytes = {5,
                 0,
                 0,
                 0,
                 0,
                 static_cast<std::uint8_t>(count),
                 static_cast<std::uint8_t>(count >> 8),
                 static_cast<std::uint8_t>(count >> 16),
                 static_cast<std::uint8_t>(count >> 24)};
  bytes.resize(bytes.size() + 4 * held);
  return bytes;
}

TEST(FileKind, TellsTheKindsApartByTheirFirstBytes) {
  Bytes damagedPlan = test::WorkedPlanFile();
  damagedPlan[750] ^= 1;  // a switch word's check byte: still a timer plan file
  Bytes cutPlan = test::WorkedPlanFile();
  cutPlan.resize(20);
  const struct {
    const char* what;
    Bytes bytes;
    FileKind kind;
  } cases[] = {
      {"the worked flash file", test::WorkedFlashFile(), FileKind::Flash},
      {"the worked timer plan file", test::WorkedPlanFile(), FileKind::TimerPlan},
      {"a timer plan file damaged past its header", damagedPlan, FileKind::TimerPlan},
      {"a timer plan file cut short", cutPlan, FileKind::TimerPlan},
      {"no events", Flash(0, 0), FileKind::Flash},
      {"a negative count, no events", Flash(0xFFFFFFFF, 0), FileKind::Flash},
      {"all events there", Flash(2, 2), FileKind::Flash},
      {"an event missing", Flash(2, 1), FileKind::Unknown},
      {"an event list past the end", {200, 0, 0, 0, 0, 0, 0, 0, 0}, FileKind::Unknown},
      {"settings", Text("{\"year\": 2027}"), FileKind::Settings},
      {"settings after a byte order mark and lines",
       Text("\xEF\xBB\xBF\r\n\t {\r\n  \"year\": 2027}"), FileKind::Settings},
      {"an empty object", Text("{}"), FileKind::Settings},
      {"an object cut short", Text("{"), FileKind::Settings},
      {"a list", Text("[1, 2]"), FileKind::Unknown},
      {"a brace and then no name", {'{', 0, 0, 0, 0, 0, 0, 0, 0}, FileKind::Unknown},
      {"text", Text("year 2027\n"), FileKind::Unknown},
      {"three bytes", {1, 2, 3}, FileKind::Unknown},
      {"nothing", {}, FileKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfBytes(c.bytes), c.kind) << c.what;
}

TEST(FileKind, ReadsTheFileAsItsBytesTell) {
  test::TempDir dir;
  test::WriteBytes(dir / "a", Flash(3, 3));
  test::WriteBytes(dir / "b", test::WorkedPlanFile());
  test::WriteBytes(dir / "c", Flash(3, 2));
  EXPECT_EQ(KindOfFile(dir / "a"), FileKind::Flash);
  EXPECT_EQ(KindOfFile(dir / "b"), FileKind::TimerPlan);
  EXPECT_EQ(KindOfFile(dir / "c"), FileKind::Unknown);
}

}  // namespace
}  // namespace l5::planning
