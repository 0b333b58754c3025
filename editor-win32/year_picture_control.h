// The picture of the year in the Windows editor: a control of its own class
// that paints what editing/year_drawing.h describes with GDI, and tells its
// parent which day was clicked.
#pragma once

#include "conversion/year_plan.h"
#include "editing/year_drawing.h"
#include "planning/day_table.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace l5::stand_in {

/// The control's window class, named in the dialog's template.
inline constexpr const wchar_t* kYearPictureClass = L"L5YearPicture";
/// The WM_COMMAND notification code the parent gets for a click on a day;
/// SelectedDay then tells which.
inline constexpr WORD kDayClicked = 1;

class YearPictureControl {
 public:
  /// Registers the class in `module` for the dialog's template to make the
  /// control; Unregister must follow before the module is unloaded, since a
  /// library's classes outlive it otherwise.
  static void Register(HINSTANCE module);
  static void Unregister(HINSTANCE module);
  /// The object behind a control the dialog made.
  static YearPictureControl* Of(HWND control);

  void SetPlan(const TYearPlan& plan, const planning::PlanSettings& settings);
  void Clear();
  void SetStale(const std::string& reason);
  void SetSelectedDay(int day);
  int SelectedDay() const { return state_.selectedDay; }
  /// Where the year itself is, in the control's client area.
  editing::Box YearBox() const;
  /// The control's picture as 32-bit pixels, as PNG export writes it.
  std::vector<std::uint32_t> Pixels(int& width, int& height) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  explicit YearPictureControl(HWND hwnd) : hwnd_(hwnd) {}
  void Paint(HDC dc, int width, int height) const;
  editing::TextMetrics Metrics(HDC dc) const;

  HWND hwnd_;
  editing::PictureState state_;
  TYearPlan plan_;
  std::vector<planning::ChannelTimes> days_;
  mutable editing::YearPixels year_;  // the rendered year, kept while its size and plan hold
};

}  // namespace l5::stand_in
