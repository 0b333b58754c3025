// The configurator's window on the Windows API: the form's controls, shown
// as the standard controls of the system, around the toolkit-free TForm1,
// which it lends its path box and status panel.
#pragma once

#include "form/form1.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/gdi.h"
#include "win32/window.h"

#include <windows.h>

#include <string>

namespace l5::win32 {

/// The form's measures, in pixels at 96 DPI; the window scales each to the
/// screen's density (win32/dpi.h).
inline constexpr SIZE kClientSize{466, 145};
inline constexpr int kToolBarHeight = 29;
inline constexpr int kStatusBarHeight = 19;
inline constexpr SIZE kToolButtonSize{23, 22};
inline constexpr RECT kLabel1Place{32, 40, 32 + 162, 40 + 13};
inline constexpr RECT kEdit1Place{16, 64, 16 + 401, 64 + 19};
inline constexpr RECT kButton1Place{424, 62, 424 + 25, 62 + 25};
/// The depth of the etched edge along the toolbar's top.
inline constexpr int kToolBarEdge = 2;

inline constexpr COLORREF kFormColour = RGB(50, 48, 99);
inline constexpr COLORREF kBarColour = RGB(255, 255, 210);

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
