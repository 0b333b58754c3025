// The Windows editor's printed plan, drawn page by page into enhanced
// metafiles as it would be into a printer's pages: the heading and the
// picture on the first page, then every day's row of the table in order,
// with the columns' titles on each page, in the texts of the table on the
// screen (editing/day_rows.h).
#include "editor-win32/printed_plan.h"
#include "editing/day_rows.h"
#include "planning/year_builder.h"
#include "win32/wide.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace l5 {
namespace {

struct DrawnPage {
  std::vector<std::string> texts;
  int pictures = 0;
};

int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto& page = *reinterpret_cast<DrawnPage*>(data);
  if (record->iType == EMR_EXTTEXTOUTW) {
    const auto& text = *reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                         text.emrtext.offString);
    page.texts.push_back(win32::Narrow(std::wstring(chars, text.emrtext.nChars)));
  }
  if (record->iType == EMR_STRETCHDIBITS) ++page.pictures;
  return 1;
}

DrawnPage Draw(const stand_in::PrintedPlan& printed, int index) {
  const HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  printed.DrawPage(metafile, index);
  const HENHMETAFILE drawn = CloseEnhMetaFile(metafile);
  DrawnPage page;
  EnumEnhMetaFile(nullptr, drawn, Record, &page, nullptr);
  DeleteEnhMetaFile(drawn);
  return page;
}

TEST(PrintedPlan, TheHeadingThePictureAndEveryDaysRowOverThePages) {
  planning::PlanSettings settings = planning::DefaultSettings(2027);
  settings.channels[1].mode = planning::ChannelMode::Fixed;
  stand_in::PlanToPrint plan;
  plan.heading = {"План переключений на 2027 год", "Место: 59,94° с. ш., 30,31° в. д."};
  plan.pictureWidth = 120;
  plan.pictureHeight = 60;
  plan.picture.assign(120 * 60, 0x336699);
  plan.year = 2027;
  plan.days = planning::PlanOnTimes(planning::BuildYearPlan(settings));
  ASSERT_EQ(plan.days.size(), kDaysInPlan);
  const std::vector<planning::ChannelTimes> days = plan.days;

  // A4 at the screen's 96 pixels an inch.
  const HDC screen = GetDC(nullptr);
  const stand_in::PrintedPlan printed(screen, {794, 1123}, plan);
  ReleaseDC(nullptr, screen);
  ASSERT_GT(printed.PageCount(), 2) << "366 rows take several pages";

  const std::vector<std::string> titles{"День", "Дата", "Канал 1", "Канал 2", "Канал 3"};
  std::size_t next = 0;  // the day whose row comes next
  for (int index = 0; index < printed.PageCount(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index + 1));
    const DrawnPage page = Draw(printed, index);
    std::size_t at = 0;
    if (index == 0) {
      ASSERT_GE(page.texts.size(), 2u);
      EXPECT_EQ(page.texts[0], plan.heading[0]);
      EXPECT_EQ(page.texts[1], plan.heading[1]);
      at = 2;
    }
    EXPECT_EQ(page.pictures, index == 0 ? 1 : 0);
    ASSERT_GE(page.texts.size(), at + titles.size());
    EXPECT_EQ(std::vector<std::string>(page.texts.begin() + at, page.texts.begin() + at + 5),
              titles);
    at += titles.size();
    ASSERT_EQ((page.texts.size() - at) % 5, 0u) << "whole rows";
    ASSERT_GT(page.texts.size(), at) << "no empty page";
    for (; at < page.texts.size(); at += 5, ++next) {
      ASSERT_LT(next, kDaysInPlan);
      std::vector<std::string> row{std::to_string(next), editing::DayDateText(2027, next)};
      for (int c = 0; c < kChannels; ++c) row.push_back(editing::OnTimesText(days[next][c]));
      ASSERT_EQ(std::vector<std::string>(page.texts.begin() + at, page.texts.begin() + at + 5),
                row);
    }
  }
  EXPECT_EQ(next, kDaysInPlan) << "the last row is day 365, 31 December";
}

}  // namespace
}  // namespace l5
