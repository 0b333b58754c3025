// What the Windows plan editor's sizes must be at any density, checked on
// a dialog that shows a plan: its font, the lists' columns, the pickers and
// the picture's margins follow the pixels per inch the system tells the
// editor's process. Run by the editor's tests in a DPI-aware test program
// and in one that declares no awareness (editor_fits_screen_test.cpp).
#pragma once

#include "conversion/cp1251.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/find_control.h"
#include "tests/win32/find_window.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace l5::test {

// The pixels per inch the system tells the editor's process, which its
// dialog's font is made for.
inline int DpiOf(HWND window) {
  const HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi;
}

inline HFONT FontOf(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// How wide and tall `text` is in `font`.
inline SIZE Extent(HWND window, HFONT font, const std::wstring& text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

inline std::wstring WideText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

/// `editor` shows a plan (Изменить план or Новый план clicked).
inline void ExpectSizesFollowTheDensity(HWND editor) {
  const int dpi = DpiOf(editor);
  SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const HFONT font = FontOf(editor);
  LOGFONTW described{};
  ASSERT_NE(GetObjectW(font, sizeof described, &described), 0);
  EXPECT_NEAR(std::abs(described.lfHeight), MulDiv(8, dpi, 72), 1) << "the dialog's 8 points";

  const HWND days = stand_in::FindControl(editor, IDC_DAYS);
  ASSERT_NE(WaitFor([&] { return ListView_GetItemCount(days) == 366 ? days : nullptr; },
                    std::chrono::seconds(15)),
            nullptr)
      << "the year was not shown";

  // Every title of the table of days whole, with room round it, and the
  // longest date.
  const HWND header = ListView_GetHeader(days);
  const int columns = Header_GetItemCount(header);
  ASSERT_EQ(columns, 5);
  for (int c = 0; c < columns; ++c) {
    wchar_t title[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 64;
    Header_GetItem(header, c, &item);
    EXPECT_GE(ListView_GetColumnWidth(days, c),
              Extent(header, FontOf(header), title).cx + scaled(12))
        << Utf16ToUtf8(title);
  }
  EXPECT_GE(ListView_GetColumnWidth(days, 1),
            Extent(days, FontOf(days), L"31.12.2027, праздник").cx + scaled(12));
  // The exceptions' dates, beside the first column's check box.
  const HWND exceptions = stand_in::FindControl(editor, IDC_EXCEPTIONS);
  const int date = Extent(exceptions, FontOf(exceptions), L"30.12.2027").cx + scaled(12);
  EXPECT_GE(ListView_GetColumnWidth(exceptions, 0) - GetSystemMetrics(SM_CXSMICON), date);
  EXPECT_GE(ListView_GetColumnWidth(exceptions, 1), date);

  // Each picker's text whole beside its arrows or its button: no
  // DTM_GETIDEALSIZE before Windows Vista's comctl32 6, so its text is
  // measured in its own font.
  if (ListView_GetItemCount(exceptions) > 0) {
    ListView_SetItemState(exceptions, 0, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF, IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO,
                       IDC_EXCEPTION_FROM, IDC_EXCEPTION_TO}) {
    const HWND picker = stand_in::FindControl(editor, id);
    const std::wstring text = WideText(picker);
    ASSERT_FALSE(text.empty()) << "picker " << id << " shows no text";
    RECT inside{};
    GetClientRect(picker, &inside);
    EXPECT_GE(inside.right - GetSystemMetrics(SM_CXVSCROLL),
              Extent(picker, FontOf(picker), text).cx + scaled(4))
        << Utf16ToUtf8(text);
  }
  const HWND holidays = stand_in::FindControl(editor, IDC_HOLIDAYS);
  EXPECT_GE(SendMessageW(holidays, LB_GETITEMHEIGHT, 0, 0),
            Extent(holidays, FontOf(holidays), L"01.05").cy)
      << "the holidays' rows as tall as their text";

  // The picture: where the year starts, found as a user finds it, by
  // clicking until a day is chosen in the table. Its margins are the
  // hours' width and half a text's height, and gaps that grow with the
  // density.
  const HWND picture = stand_in::FindControl(editor, IDC_PICTURE);
  RECT area{};
  GetClientRect(picture, &area);
  const auto chosen = [&](int x, int y) {
    ListView_SetItemState(days, -1, 0, LVIS_SELECTED);
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return ListView_GetNextItem(days, -1, LVNI_SELECTED) >= 0;
  };
  int top = 0;
  while (top < area.bottom && !chosen(area.right / 2, top)) ++top;
  ASSERT_LT(top, area.bottom) << "no day is chosen down the picture's middle";
  int left = 0, right = area.right;
  while (left < area.right / 2 && !chosen(left, top)) ++left;
  while (right > area.right / 2 && !chosen(right - 1, top)) --right;
  const SIZE hours = Extent(picture, font, L"24:00");
  EXPECT_NEAR(left - hours.cx, scaled(2 * 6), 1) << "the gaps either side of the hours";
  EXPECT_NEAR(top - hours.cy / 2, scaled(2), 1) << "above the year";
  EXPECT_NEAR(area.right - right, scaled(2 * 6), 1) << "right of the year";
}

}  // namespace l5::test
