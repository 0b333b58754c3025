#include "editor-win32/printed_plan.h"

#include "editing/day_rows.h"
#include "win32/gdi.h"
#include "win32/wide.h"

#include <algorithm>
#include <utility>

namespace l5::stand_in {
namespace {

using win32::Widen;

HFONT FontOf(HDC dc, int points, bool bold) {
  LOGFONTW font{};
  font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  wcscpy_s(font.lfFaceName, L"Arial");
  return CreateFontIndirectW(&font);
}

int LineHeight(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight;
}

// The column titles, as the table on the screen has them.
std::vector<std::wstring> Titles() {
  std::vector<std::wstring> titles{L"День", Widen(editing::DayColumnTitle(editing::kDateColumn))};
  for (int c = 0; c < kChannels; ++c) {
    titles.push_back(Widen(editing::DayColumnTitle(editing::kFirstChannelColumn + c)));
  }
  return titles;
}

}  // namespace

PrintedPlan::PrintedPlan(HDC dc, SIZE page, PlanToPrint plan)
    : plan_(std::move(plan)),
      page_(page),
      margin_(page.cx / 20),
      title_(FontOf(dc, 14, true)),
      body_(FontOf(dc, 9, false)),
      bold_(FontOf(dc, 9, true)) {
  rowHeight_ = LineHeight(dc, body_) * 5 / 4;
  const int width = page_.cx - 2 * margin_;
  const int bottom = page_.cy - margin_;
  // The first page: the heading, the picture across the page (at most half
  // its height), then as many rows as fit under the titles.
  int y = margin_;
  for (std::size_t i = 0; i < plan_.heading.size(); ++i) {
    y += LineHeight(dc, i == 0 ? title_ : body_);
  }
  y += rowHeight_;
  if (plan_.pictureWidth > 0) {
    pictureHeight_ = std::min<int>(MulDiv(width, plan_.pictureHeight, plan_.pictureWidth),
                                   (page_.cy - 2 * margin_) / 2);
  }
  y += pictureHeight_ + rowHeight_;
  const int titles = rowHeight_ + rowHeight_ / 4;
  const auto rowsFrom = [&](int top) {
    return static_cast<std::size_t>(std::max(1, (bottom - top - titles) / rowHeight_));
  };
  std::size_t row = 0;
  Page first{0, std::min(rowsFrom(y), plan_.days.size())};
  pages_.push_back(first);
  row = first.rows;
  while (row < plan_.days.size()) {
    const Page next{row, std::min(rowsFrom(margin_), plan_.days.size() - row)};
    pages_.push_back(next);
    row += next.rows;
  }
}

PrintedPlan::~PrintedPlan() {
  for (const HFONT font : {title_, body_, bold_}) DeleteObject(font);
}

void PrintedPlan::Cells(HDC dc, int top, const std::vector<std::wstring>& texts) const {
  const int width = page_.cx - 2 * margin_;
  const int dayWidth = width * 7 / 100, dateWidth = width * 15 / 100;
  const int channelWidth = (width - dayWidth - dateWidth) / kChannels;
  int x = margin_;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int w = i == 0 ? dayWidth : i == 1 ? dateWidth : channelWidth;
    RECT cell{x, top, x + w - rowHeight_ / 4, top + rowHeight_};
    DrawTextW(dc, texts[i].c_str(), static_cast<int>(texts[i].size()), &cell,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    x += w;
  }
}

void PrintedPlan::DrawPage(HDC dc, int index) const {
  if (index < 0 || index >= PageCount()) return;
  const Page& page = pages_[static_cast<std::size_t>(index)];
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const HGDIOBJ oldFont = SelectObject(dc, body_);
  const int width = page_.cx - 2 * margin_;
  int y = margin_;
  if (index == 0) {
    for (std::size_t i = 0; i < plan_.heading.size(); ++i) {
      const HFONT font = i == 0 ? title_ : body_;
      SelectObject(dc, font);
      const std::wstring line = Widen(plan_.heading[i]);
      TextOutW(dc, margin_, y, line.c_str(), static_cast<int>(line.size()));
      y += LineHeight(dc, font);
    }
    y += rowHeight_;
    if (pictureHeight_ > 0) {
      const BITMAPINFO info = win32::TopDownBitmapInfo(plan_.pictureWidth, plan_.pictureHeight);
      StretchDIBits(dc, margin_, y, width, pictureHeight_, 0, 0, plan_.pictureWidth,
                    plan_.pictureHeight, plan_.picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    y += pictureHeight_ + rowHeight_;
  }
  SelectObject(dc, bold_);
  Cells(dc, y, Titles());
  MoveToEx(dc, margin_, y + rowHeight_, nullptr);
  LineTo(dc, margin_ + width, y + rowHeight_);
  y += rowHeight_ + rowHeight_ / 4;
  SelectObject(dc, body_);
  for (std::size_t day = page.firstRow; day < page.firstRow + page.rows; ++day) {
    std::vector<std::wstring> texts{std::to_wstring(day),
                                    Widen(editing::DayDateText(plan_.year, day, plan_.holidays))};
    for (int c = 0; c < kChannels; ++c)
      texts.push_back(Widen(editing::OnTimesText(plan_.days[day][c])));
    Cells(dc, y, texts);
    y += rowHeight_;
  }
  SelectObject(dc, oldFont);
}

}  // namespace l5::stand_in
