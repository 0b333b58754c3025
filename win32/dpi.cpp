#include "win32/dpi.h"

namespace l5::win32 {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

int WindowDpi(HWND window) {
  HDC dc = GetDC(window);
  const int pixelsPerInch = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc != nullptr) ReleaseDC(window, dc);
  return pixelsPerInch > 0 ? pixelsPerInch : ScreenDpi();
}

}  // namespace l5::win32
