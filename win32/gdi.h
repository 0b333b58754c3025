// Owners of GDI objects and image lists, deleted when they go.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace l5::win32 {

struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

/// "MS Sans Serif" at `points` on the screen's pixel density, as the form
/// sets its font; `bold` for Label1.
Font MakeFormFont(int points, bool bold);
/// The font height for `points` at the screen's pixels per logical inch.
int FontHeight(int points);

}  // namespace l5::win32
