#include "editor-win32/year_picture_control.h"

#include "win32/dpi.h"
#include "win32/gdi.h"
#include "win32/wide.h"

#include <algorithm>
#include <cmath>

namespace l5::stand_in {
namespace {

using editing::Colour;
using editing::DrawItem;

// The picture is drawn into 32-bit pixels first: GDI has no pen or brush
// that is partly transparent, and the greyed year and the hour lines are.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0, height = 0;

  Canvas(HDC screen, int w, int h) : width(std::max(1, w)), height(std::max(1, h)) {
    BITMAPINFO info = win32::TopDownBitmapInfo(width, height);
    void* pixels = nullptr;
    bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = static_cast<std::uint32_t*>(pixels);
    dc = CreateCompatibleDC(screen);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Over what is there, `colour` at its opacity; GDI must have finished.
  void Blend(int x0, int y0, int x1, int y1, const Colour& colour) {
    GdiFlush();
    const double alpha = colour.alpha / 255.0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        std::uint32_t& pixel = bits[static_cast<std::size_t>(y) * width + x];
        auto mix = [alpha](std::uint32_t under, int over) {
          return static_cast<std::uint32_t>(std::lround(under * (1 - alpha) + over * alpha));
        };
        pixel = mix(pixel >> 16 & 0xFF, colour.red) << 16 |
                mix(pixel >> 8 & 0xFF, colour.green) << 8 | mix(pixel & 0xFF, colour.blue);
      }
    }
  }
};

COLORREF ToGdi(const Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

// Qt's darker(108), as the Linux editor greys the empty picture.
COLORREF Darker(COLORREF colour) {
  auto part = [](int value) { return static_cast<BYTE>(value * 100 / 108); };
  return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
}

Colour InkOf(const DrawItem& item) {
  auto system = [](int index) {
    const COLORREF c = GetSysColor(index);
    return Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
  };
  switch (item.ink) {
    case editing::Ink::Text:
      return system(COLOR_BTNTEXT);
    case editing::Ink::Frame:
      return system(COLOR_BTNSHADOW);
    case editing::Ink::Background: {
      const COLORREF c = Darker(GetSysColor(COLOR_BTNFACE));
      return Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
    }
    case editing::Ink::Fixed:
      break;
  }
  return item.colour;
}

HFONT DialogFont(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(GetParent(control), WM_GETFONT, 0, 0));
}

// The picture's 96-DPI margins and lines in this screen's pixels, at the
// density its dialog's font was made for.
double PictureScale(HWND control) { return win32::WindowDpi(control) / 96.0; }

}  // namespace

YearPictureControl::YearPictureControl() {
  On(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT{1}; });  // painted whole in WM_PAINT
  On(WM_PAINT, [this](WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    try {
      Paint(dc, client.right, client.bottom);
    } catch (...) {
      // Out of memory: the picture stays as it was rather than the error
      // crossing into the system.
    }
    EndPaint(hwnd_, &paint);
    return LRESULT{0};
  });
  On(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lParam) {
    if (!state_.hasPlan) return LRESULT{0};
    const std::optional<int> day = editing::DayAt(YearBox(), static_cast<short>(LOWORD(lParam)),
                                                  static_cast<short>(HIWORD(lParam)));
    if (day) {
      SetSelectedDay(*day);
      SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), kDayClicked),
                   reinterpret_cast<LPARAM>(hwnd_));
    }
    return LRESULT{0};
  });
  // The same words as the Linux editor's tool tip, for the point under the
  // mouse; none off the year.
  On(WM_MOUSEMOVE, [this](WPARAM, LPARAM lParam) {
    tip_.SetText(
        hwnd_, editing::DescribePoint(state_, YearBox(), days_, static_cast<short>(LOWORD(lParam)),
                                      static_cast<short>(HIWORD(lParam))));
    return LRESULT{0};
  });
}

void YearPictureControl::Register() {
  RegisterControlClass<YearPictureControl>(kYearPictureClass, CS_HREDRAW | CS_VREDRAW);
}

void YearPictureControl::Unregister() { UnregisterControlClass(kYearPictureClass); }

YearPictureControl* YearPictureControl::Of(HWND control) {
  return static_cast<YearPictureControl*>(Window::Of(control));
}

void YearPictureControl::SetPlan(const TYearPlan& plan, const planning::PlanSettings& settings) {
  plan_ = plan;
  state_.settings = settings;
  state_.hasPlan = true;
  days_ = planning::PlanOnTimes(plan_);
  state_.hours = editing::YearHoursOf(days_, settings);
  year_ = {};
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void YearPictureControl::Clear() {
  state_.hasPlan = false;
  state_.stale.clear();
  state_.hours.reset();
  days_.clear();
  year_ = {};
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void YearPictureControl::SetStale(const std::string& reason) {
  if (reason == state_.stale) return;
  state_.stale = reason;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void YearPictureControl::SetSelectedDay(int day) {
  if (day == state_.selectedDay) return;
  state_.selectedDay = day;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

editing::TextMetrics YearPictureControl::Metrics(HDC dc) const {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return {[dc](std::string_view text) {
            const std::wstring wide = win32::Widen(text);
            SIZE size{};
            GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
            return static_cast<int>(size.cx);
          },
          static_cast<int>(metrics.tmHeight), static_cast<int>(metrics.tmAscent)};
}

editing::Box YearPictureControl::YearBox() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const HDC dc = GetDC(hwnd_);
  const HGDIOBJ old = SelectObject(dc, DialogFont(hwnd_));
  const editing::Box box =
      editing::YearBox(state_, client.right, client.bottom, Metrics(dc), PictureScale(hwnd_));
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return box;
}

void YearPictureControl::Paint(HDC target, int width, int height) const {
  Canvas canvas(target, width, height);
  const HDC dc = canvas.dc;
  const HGDIOBJ oldFont = SelectObject(dc, DialogFont(hwnd_));
  RECT all{0, 0, canvas.width, canvas.height};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  const editing::TextMetrics metrics = Metrics(dc);
  for (const DrawItem& item :
       editing::DescribeYearPicture(state_, width, height, metrics, PictureScale(hwnd_))) {
    const editing::Box& b = item.box;
    RECT box{b.x, b.y, b.Right(), b.Bottom()};
    const Colour ink = InkOf(item);
    switch (item.kind) {
      case DrawItem::Kind::Year: {
        if (year_.width != b.width || year_.height != b.height) {
          year_ = editing::RenderYearPixels(plan_, state_.settings, b.width, b.height);
        }
        GdiFlush();
        for (int y = 0; y < year_.height; ++y) {
          if (b.y + y < 0 || b.y + y >= canvas.height) continue;
          for (int x = 0; x < year_.width; ++x) {
            if (b.x + x < 0 || b.x + x >= canvas.width) continue;
            const Colour& c = year_.At(x, y);
            canvas.bits[static_cast<std::size_t>(b.y + y) * canvas.width + b.x + x] =
                static_cast<std::uint32_t>(c.red) << 16 | c.green << 8 | c.blue;
          }
        }
        break;
      }
      case DrawItem::Kind::Fill:
        if (ink.alpha == 255) {
          const HBRUSH brush = CreateSolidBrush(ToGdi(ink));
          FillRect(dc, &box, brush);
          DeleteObject(brush);
        } else {
          canvas.Blend(b.x, b.y, b.Right(), b.Bottom(), ink);
        }
        break;
      case DrawItem::Kind::Frame: {
        const HPEN pen = CreatePen(PS_SOLID, item.penWidth, ToGdi(ink));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, b.x, b.y, b.Right() + 1, b.Bottom() + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        break;
      }
      case DrawItem::Kind::Line:
        // Across or down, as the picture draws them, as thick as its pen.
        canvas.Blend(b.x, b.y, b.Right() + (b.width == 0 ? item.penWidth : 1),
                     b.Bottom() + (b.height == 0 ? item.penWidth : 1), ink);
        break;
      case DrawItem::Kind::Text: {
        const UINT across = item.align == DrawItem::Align::Right    ? DT_RIGHT
                            : item.align == DrawItem::Align::Centre ? DT_CENTER
                                                                    : DT_LEFT;
        SetTextColor(dc, ToGdi(ink));
        const std::wstring text = win32::Widen(item.text);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        break;
      }
      case DrawItem::Kind::WrappedText: {
        const std::wstring text = win32::Widen(item.text);
        RECT inner{box.left + item.inset, box.top, box.right - item.inset, box.bottom};
        RECT needed = inner;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        const int textHeight = needed.bottom - needed.top;
        const int textWidth = needed.right - needed.left;
        RECT where{inner.left + (inner.right - inner.left - textWidth) / 2,
                   inner.top + (inner.bottom - inner.top - textHeight) / 2, 0, 0};
        where.right = where.left + textWidth;
        where.bottom = where.top + textHeight;
        if (item.backing) {
          canvas.Blend(std::max(box.left, where.left - item.padding),
                       std::max(box.top, where.top - item.padding),
                       std::min(box.right, where.right + item.padding),
                       std::min(box.bottom, where.bottom + item.padding), *item.backing);
        }
        SetTextColor(dc, ToGdi(ink));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &where,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        break;
      }
    }
  }
  BitBlt(target, 0, 0, canvas.width, canvas.height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldFont);
}

std::vector<std::uint32_t> YearPictureControl::Pixels(int& width, int& height) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  width = std::max<int>(1, client.right);
  height = std::max<int>(1, client.bottom);
  const HDC screen = GetDC(hwnd_);
  Canvas copy(screen, width, height);
  Paint(copy.dc, width, height);
  GdiFlush();
  std::vector<std::uint32_t> pixels(copy.bits,
                                    copy.bits + static_cast<std::size_t>(width) * height);
  ReleaseDC(hwnd_, screen);
  return pixels;
}

}  // namespace l5::stand_in
