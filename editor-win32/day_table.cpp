#include "editor-win32/day_table.h"

#include "editing/day_rows.h"
#include "win32/dpi.h"
#include "win32/wide.h"

#include <algorithm>

namespace l5::stand_in {

using win32::ListView;
using win32::Widen;

namespace {

// The room a list view's cell leaves round its text, at 96 DPI.
constexpr int kCellPadding = 16;
// What the list's frame and the last column leave beside the scroll bar.
constexpr int kListEdges = 4;

win32::DpiScale ScaleOf(HWND control) { return win32::DpiScale(win32::WindowDpi(control)); }

}  // namespace

DayTable::DayTable(Host host) : host_(host) {
  host_.dialog.OnNotify(IDC_DAYS, LVN_GETDISPINFOW, [this](NMHDR& header) {
    auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
    if (!(info.item.mask & LVIF_TEXT)) return LRESULT{0};
    const auto day = static_cast<std::size_t>(info.item.iItem);
    cell_.clear();
    if (day < days_.size()) {
      if (info.item.iSubItem == 0) {
        cell_ = std::to_wstring(day);
      } else if (info.item.iSubItem == 1) {
        cell_ = Widen(editing::DayDateText(year_, day, holidays_));
      } else if (info.item.iSubItem - 2 < kChannels) {
        cell_ = Widen(editing::OnTimesText(days_[day][info.item.iSubItem - 2]));
      }
    }
    info.item.pszText = cell_.data();
    return LRESULT{0};
  });
}

void DayTable::Initialise() const {
  const auto days = host_.Get<ListView>(IDC_DAYS);
  days.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // The date as wide as a holiday's takes in the list's own font, the day
  // as its title or the last day; their padding at the screen's density.
  const int padding = ScaleOf(days.Handle())(kCellPadding);
  const int dateWidth = days.TextWidth(L"00.00.0000, праздник") + padding;
  const wchar_t* const dayTitle = L"День";
  days.AddColumn(0, dayTitle, std::max(days.TextWidth(dayTitle), days.TextWidth(L"365")) + padding);
  days.AddColumn(1, Widen(editing::DayColumnTitle(editing::kDateColumn)), dateWidth);
  for (int c = 0; c < kChannels; ++c) {
    days.AddColumn(2 + c, Widen(editing::DayColumnTitle(editing::kFirstChannelColumn + c)), 0);
  }
  FitColumns();
}

void DayTable::FitColumns() const {
  const HWND days = host_.Control(IDC_DAYS);
  RECT place{};
  GetClientRect(days, &place);
  const win32::DpiScale scale = ScaleOf(days);
  const int taken = ListView_GetColumnWidth(days, 0) + ListView_GetColumnWidth(days, 1) +
                    GetSystemMetrics(SM_CXVSCROLL) + scale(kListEdges);
  // The channels share what is left, each at least as wide as its title.
  const auto list = host_.Get<ListView>(IDC_DAYS);
  const int title =
      list.TextWidth(Widen(editing::DayColumnTitle(editing::kFirstChannelColumn)).c_str()) +
      scale(kCellPadding);
  const int width = std::max(title, (static_cast<int>(place.right) - taken) / kChannels);
  for (int c = 0; c < kChannels; ++c) ListView_SetColumnWidth(days, 2 + c, width);
}

void DayTable::ShowPlan(const TYearPlan& plan, const planning::PlanSettings& settings) {
  days_ = planning::PlanOnTimes(plan);
  year_ = settings.year;
  holidays_ = settings.holidays;
  const auto days = host_.Get<ListView>(IDC_DAYS);
  days.SetVirtualCount(static_cast<int>(days_.size()));
  days.Invalidate(false);
}

void DayTable::SelectDay(int day) const {
  const auto days = host_.Get<ListView>(IDC_DAYS);
  days.Select(day);
  days.EnsureVisible(day);
}

}  // namespace l5::stand_in
