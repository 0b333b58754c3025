// The tool tip over the Windows editor's picture of the year: as the mouse
// moves over the year, the tip holds the words the Linux editor's tool tip
// has for that point (editing::DescribePoint), and nothing off the year.
#include "editing/year_drawing.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/plan_editor_window.h"
#include "editor-win32/year_picture_control.h"
#include "planning/day_table.h"
#include "tests/editing/fake_editor_dialogs.h"
#include "win32/wide.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace l5 {
namespace {

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

TEST(YearPictureToolTip, TellsTheDayTimeAndChannelsUnderTheMouse) {
  test::FakeEditorDialogs dialogs;
  stand_in::PlanEditorWindow window("", &dialogs);
  window.SetToday({2027, 6, 15});
  window.Show(nullptr);
  SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(IDC_NEW_PLAN, BN_CLICKED), 0);
  window.Editor().RebuildNow();
  Pump();
  const HWND control = window.Control(IDC_PICTURE);
  stand_in::YearPictureControl& picture = *stand_in::YearPictureControl::Of(control);
  const editing::Box year = picture.YearBox();
  ASSERT_GT(year.width, 0);
  editing::PictureState state;
  state.hasPlan = true;
  state.settings = window.Editor().Settings();
  state.selectedDay = picture.SelectedDay();
  const auto days = planning::PlanOnTimes(window.Editor().BuiltPlan());

  const auto tipAt = [&](int x, int y) {
    PostMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Pump();
    return win32::Narrow(picture.ToolTip().Text());
  };
  // The first column of a day's, and the first row at or after a minute.
  const auto column = [&](int day) { return year.x + (day * year.width + 365) / 366; };
  const auto row = [&](int minute) { return year.y + (minute * year.height + 1439) / 1440; };
  const struct {
    int x, y;
    const char* starts;  // nothing: off the year
    const char* has;
  } cases[] = {
      // 1 February at 01:00, a winter night: the first channel is on.
      {column(31), row(60), "День 31 — 1 февраля 2027 г., 01:", "Канал 1: включён"},
      // 15 June at noon: off.
      {column(165), row(12 * 60), "День 165 — 15 июня 2027 г., 12:", "Канал 1: выключен"},
      {year.x - 1, year.y + 5, "", ""},
      {year.Right() - 1, year.Bottom() - 1, "День 365 — 31 декабря 2027 г., 23:", "Канал 3"},
  };
  for (const auto& c : cases) {
    const std::string tip = tipAt(c.x, c.y);
    EXPECT_EQ(tip, editing::DescribePoint(state, year, days, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_TRUE(tip.starts_with(c.starts)) << tip;
    EXPECT_NE(tip.find(c.has), std::string::npos) << tip;
    if (*c.starts == '\0') {
      EXPECT_EQ(tip, "");
    }
  }
}

}  // namespace
}  // namespace l5
