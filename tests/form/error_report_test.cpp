// What an error report is called and how its text ends, whichever window
// shows it.
#include "form/error_report.h"

#include <gtest/gtest.h>

#include <utility>

namespace l5 {
namespace {

// Runs two tables through ReportCaption and ReportText, streaming the input on failure so that a
// broken row names itself.
TEST(ErrorReport, CaptionAndPeriodRule) {
  // Either kind of slash ends the folder part on either platform. From "L5CONFIG.EXE.bak" the
  // whole tail from ".EXE" on goes, and capitals after the first letter are lowered.
  const std::pair<const char*, const char*> captions[] = {
      {"l5config.exe", "L5config"},
      {"/usr/bin/l5config", "L5config"},
      {"C:\\Program Files\\Lumagon\\L5CONFIG.EXE", "L5config"},
      {"L5CONFIG.EXE.bak", "L5config"},
      {"window_tests", "Window_tests"},
      {"", ""}};
  for (const auto& [file, caption] : captions) EXPECT_EQ(ReportCaption(file), caption) << file;

  // The last character decides: a letter, Cyrillic included, a digit or "?" gets a period, while
  // ".", ")", a quote, "!" and "-" do not. Empty text stays empty.
  const std::pair<const char*, const char*> texts[] = {{"Disk full", "Disk full."},
                                                       {"Done.", "Done."},
                                                       {"(5 bytes)", "(5 bytes)"},
                                                       {"\"a\"", "\"a\""},
                                                       {"Нет доступа", "Нет доступа."},
                                                       {"Why?", "Why?."},
                                                       {"Stop!", "Stop!"},
                                                       {"a-", "a-"},
                                                       {"", ""},
                                                       {"error 7", "error 7."}};
  for (const auto& [text, shown] : texts) EXPECT_EQ(ReportText(text), shown) << text;
}

}  // namespace
}  // namespace l5
