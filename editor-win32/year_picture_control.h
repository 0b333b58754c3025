// The picture of the year in the Windows editor: a control of its own class
// that paints what editing/year_drawing.h describes with GDI, and tells its
// parent which day was clicked; a tool tip tells the day, the time and the
// channels under the mouse.
#pragma once

#include "conversion/year_plan.h"
#include "editing/year_drawing.h"
#include "editor-win32/picture_tool_tip.h"
#include "planning/day_table.h"
#include "win32/window.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace l5::stand_in {

/// The control's window class, named in the dialog's template.
inline constexpr const wchar_t* kYearPictureClass = L"L5YearPicture";
/// The WM_COMMAND notification code the parent gets for a click on a day;
/// SelectedDay then tells which.
inline constexpr WORD kDayClicked = 1;

class YearPictureControl : public win32::Window {
 public:
  /// Made by its class when the dialog's template makes the control.
  YearPictureControl();

  /// Registers the class in the module that holds this code, for the
  /// dialog's template to make the control; Unregister must follow before
  /// the module is unloaded, since a library's classes outlive it otherwise.
  static void Register();
  static void Unregister();
  /// The object behind a control the dialog made.
  static YearPictureControl* Of(HWND control);

  void SetPlan(const TYearPlan& plan, const planning::PlanSettings& settings);
  void Clear();
  void SetStale(const std::string& reason);
  void SetSelectedDay(int day);
  int SelectedDay() const { return state_.selectedDay; }
  /// Where the year itself is, in the control's client area.
  editing::Box YearBox() const;
  /// The tool tip, whose text follows the mouse over the picture.
  const PictureToolTip& ToolTip() const { return tip_; }
  /// The control's picture as 32-bit pixels, as PNG export writes it.
  std::vector<std::uint32_t> Pixels(int& width, int& height) const;

 private:
  void Paint(HDC dc, int width, int height) const;
  editing::TextMetrics Metrics(HDC dc) const;

  editing::PictureState state_;
  TYearPlan plan_;
  std::vector<planning::ChannelTimes> days_;
  mutable editing::YearPixels year_;  // the rendered year, kept while its size and plan hold
  PictureToolTip tip_;
};

}  // namespace l5::stand_in
