// The behaviour tests against the native Windows window: the real window,
// shown, worked through its controls' own messages, with FakeFormDialogs
// answering its boxes.
#include "tests/form/window_driver.h"
#include "tests/win32/window_text.h"
#include "win32/control_ids.h"
#include "win32/main_window.h"
#include "win32/wide.h"

#include <windows.h>

#include <commctrl.h>

namespace l5::test {
namespace {

std::string TestProgramFile() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return win32::Narrow(path);
}

class Win32WindowDriver : public WindowDriver {
 public:
  explicit Win32WindowDriver(FakeFormDialogs& dialogs) : window_(dialogs, TestProgramFile()) {
    window_.Show(SW_SHOWNORMAL);
  }

  TForm1& Form() override { return window_.Form(); }

  std::string PathBox() override { return WindowText(window_.Control(IDC_EDIT1)); }

  void Type(const std::string& text) override {
    SetWindowTextW(window_.Control(IDC_EDIT1), win32::Widen(text).c_str());
  }

  std::string Status() override {
    const HWND bar = window_.Control(IDC_STATUSBAR1);
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return win32::Narrow(text);
  }

  // What a toolbar button sends its parent when it is clicked.
  void ClickToolButton(int id) {
    const HWND bar = window_.Control(IDC_TOOLBAR1);
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar));
  }
  void ClickOpen() override { ClickToolButton(IDC_TOOLBUTTON1); }
  void ClickSave() override { ClickToolButton(IDC_TOOLBUTTON3); }
  void ClickSaveAs() override { ClickToolButton(IDC_TOOLBUTTON5); }
  void ClickDots() override { SendMessageW(window_.Control(IDC_BUTTON1), BM_CLICK, 0, 0); }

  void DoubleClickPathBox() override {
    const HWND edit = window_.Control(IDC_EDIT1);
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }

  bool Close() override {
    const HWND window = window_.Handle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    return !IsWindow(window);
  }

  bool Shown() override { return window_.Handle() != nullptr && IsWindowVisible(window_.Handle()); }

 private:
  win32::MainWindow window_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver(FakeFormDialogs& dialogs) {
  static const bool controlsReady = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)controlsReady;
  return std::make_unique<Win32WindowDriver>(dialogs);
}

}  // namespace l5::test
