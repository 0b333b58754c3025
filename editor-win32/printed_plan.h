// The plan as the Windows editor prints it, as the Linux editor does: the
// heading, the year's picture across the page, then the table of days, a
// row a day (the day, its date and each channel's on-times), over as many
// pages as it takes, with the columns' titles on every page. Pages are laid
// out for one device context and drawn into it one by one, so that a test
// can draw them into metafiles instead of a printer.
#pragma once

#include "planning/day_table.h"
#include "planning/plan_settings.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace l5::stand_in {

/// What is printed.
struct PlanToPrint {
  std::vector<std::string> heading;  ///< a line each, the first as a title
  /// The picture as 32-bit pixels, top row first.
  std::vector<std::uint32_t> picture;
  int pictureWidth = 0, pictureHeight = 0;
  int year = 0;
  planning::Holidays holidays;               ///< marked in the dates
  std::vector<planning::ChannelTimes> days;  ///< the rows, day 0 first
};

class PrintedPlan {
 public:
  /// Lays `plan` out on pages of `page` (in `dc`'s units), the type sized
  /// for `dc`'s pixels per inch.
  PrintedPlan(HDC dc, SIZE page, PlanToPrint plan);
  ~PrintedPlan();
  PrintedPlan(const PrintedPlan&) = delete;
  PrintedPlan& operator=(const PrintedPlan&) = delete;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// Draws page `index` (0 first) into `dc`, `dc` or one like it.
  void DrawPage(HDC dc, int index) const;

 private:
  struct Page {
    std::size_t firstRow = 0, rows = 0;
  };
  void Cells(HDC dc, int top, const std::vector<std::wstring>& texts) const;

  PlanToPrint plan_;
  SIZE page_{};
  int margin_ = 0;
  HFONT title_ = nullptr, body_ = nullptr, bold_ = nullptr;
  int rowHeight_ = 0;
  int pictureHeight_ = 0;  // as printed
  std::vector<Page> pages_;
};

}  // namespace l5::stand_in
