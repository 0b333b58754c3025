// The screen's pixel density, and measures of the 96-DPI form scaled to it.
#pragma once

#include <windows.h>

namespace l5::win32 {

/// The screen's pixels per logical inch (96 at 100 %, 120 at 125 %, 144 at
/// 150 %), as programs that are not told otherwise see it.
int ScreenDpi();

/// The pixels per logical inch the system tells `window`'s process: what
/// the dialog manager sizes a dialog's font by, so that sizes made in code
/// agree with the dialog units. A program that declares no DPI awareness
/// is told 96 where Windows stretches its windows, and its dialogs are laid
/// out at 96 as well.
int WindowDpi(HWND window);

/// Scales measures made at 96 DPI to another density, rounding to the
/// nearest pixel, as a form designed at 96 DPI is scaled when it is shown
/// on a denser screen: places and sizes alike, so that a control keeps its
/// size wherever it sits.
class DpiScale {
 public:
  explicit DpiScale(int dpi) : dpi_(dpi) {}

  int Dpi() const { return dpi_; }
  int operator()(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  SIZE operator()(SIZE size) const { return SIZE{(*this)(size.cx), (*this)(size.cy)}; }
  /// The corner and the size are scaled, not the two corners, so that a
  /// box of one design width stays one width wherever it sits.
  RECT operator()(const RECT& place) const {
    const int left = (*this)(place.left);
    const int top = (*this)(place.top);
    return RECT{left, top, left + (*this)(place.right - place.left),
                top + (*this)(place.bottom - place.top)};
  }

 private:
  int dpi_;
};

}  // namespace l5::win32
