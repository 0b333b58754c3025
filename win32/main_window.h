// The configurator's window on the Windows API: the form's controls, shown
// as the standard controls of the system, around the toolkit-free TForm1,
// which it lends its path box and status panel.
#pragma once

#include "form/form1.h"
#include "form/layout.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/gdi.h"
#include "win32/window.h"

#include <windows.h>

#include <string>

namespace l5::win32 {

/// The form's measures, in pixels at 96 DPI; the window scales each to the
/// screen's density (win32/dpi.h).
inline constexpr SIZE ToSize(layout::Size size) { return SIZE{size.width, size.height}; }
inline constexpr RECT ToRect(layout::Box box) {
  return RECT{box.left, box.top, box.left + box.width, box.top + box.height};
}
inline constexpr COLORREF ToColorRef(layout::Colour colour) {
  return RGB(colour.red, colour.green, colour.blue);
}
inline constexpr SIZE kClientSize = ToSize(layout::kClient);
inline constexpr int kToolBarHeight = layout::kToolBarHeight;
inline constexpr int kStatusBarHeight = layout::kStatusBarHeight;
inline constexpr SIZE kToolButtonSize = ToSize(layout::kToolButton);
inline constexpr RECT kLabel1Place = ToRect(layout::kLabel1);
inline constexpr RECT kEdit1Place = ToRect(layout::kEdit1);
inline constexpr RECT kButton1Place = ToRect(layout::kButton1);
inline constexpr int kToolBarEdge = layout::kToolBarEdge;

inline constexpr COLORREF kFormColour = ToColorRef(layout::kFormColour);
inline constexpr COLORREF kBarColour = ToColorRef(layout::kBarColour);

/// The window class, named after the form, as tools that look for the
/// window by class find it.
inline constexpr const wchar_t* kWindowClass = L"TForm1";

class MainWindow : public Window, private FormScreen {
 public:
  /// Creates the window, hidden, centred on the screen, and runs the
  /// form's FormCreate. `programFile` is the running program's full path.
  MainWindow(FormDialogs& dialogs, std::string programFile);
  /// Destroys the window, without asking, while its controls' fonts,
  /// pictures and hooks are still there.
  ~MainWindow() override;

  TForm1& Form() { return form_; }
  void Show(int how);
  /// Whether destroying the window ends the message loop (the program's
  /// window does; a test's does not).
  void SetEndsApplication(bool ends) { endsApplication_ = ends; }

  /// A child of the window by its identifier (win32/control_ids.h).
  HWND Control(int id) const { return GetDlgItem(Handle(), id); }

 private:
  // FormScreen
  std::string PathBoxText() const override;
  void SetPathBoxText(const std::string& text) override;
  void SetStatusText(const std::string& text) override;

  void CreateControls();
  void RegisterHandlers();
  /// The etched edge along the toolbar's top, in a DC of its whole window.
  void PaintToolBarEdge(HDC dc);
  const std::wstring* HintOf(UINT_PTR id) const;

  // First, since the measures of everything after it come from it.
  const DpiScale scale_{ScreenDpi()};
  TForm1 form_;
  Font font_;
  Font boldFont_;
  Brush formBrush_;
  Brush barBrush_;
  ImageList images_;
  win32::ToolBar toolBar_;
  Label label1_;
  Edit edit1_;
  Button button1_;
  StatusBar statusBar_;
  Subclass toolBarHooks_;
  Subclass edit1Hooks_;
  std::wstring openHint_;
  std::wstring saveHint_;
  std::wstring saveAsHint_;
  HWND lastFocus_ = nullptr;
  bool endsApplication_ = false;
};

}  // namespace l5::win32
