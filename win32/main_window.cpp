#include "win32/main_window.h"

#include "form/texts.h"
#include "win32/control_ids.h"
#include "win32/wide.h"

#include "pictures/open.xpm"
#include "pictures/save.xpm"
#include "pictures/save_as.xpm"

#include <stdexcept>
#include <string>
#include <utility>

namespace l5::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

// The window's outer rectangle: the client area of the form's size at the
// screen's density, centred on the screen.
RECT CentredPlace(const DpiScale& scale) {
  const SIZE client = scale(kClientSize);
  RECT outer{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return RECT{left, top, left + width, top + height};
}

// Not shared: a shared icon is the first size loaded, whatever size is
// asked for next. Loaded once, for the class, which lives as long as the
// program.
HICON ProgramIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
}

}  // namespace

MainWindow::MainWindow(FormDialogs& dialogs, std::string programFile)
    : form_(*this, dialogs, std::move(programFile)),
      font_(MakeFormFont(8, false)),
      boldFont_(MakeFormFont(8, true)),
      formBrush_(CreateSolidBrush(kFormColour)),
      barBrush_(CreateSolidBrush(kBarColour)),
      images_(layout::kPictureSize, layout::kPictureSize),
      openHint_(Widen(texts::kOpenHint)),
      saveHint_(Widen(texts::kSaveHint)),
      saveAsHint_(Widen(texts::kSaveAsHint)) {
  // Pictures 0 Save, 2 Open, 4 Save As, each followed by its greyed copy,
  // from the same XPM text as the Qt window's.
  for (const Picture& picture :
       {DecodeXpm(save_xpm), DecodeXpm(open_xpm), DecodeXpm(save_as_xpm)}) {
    images_.Add(picture);
    images_.Add(Greyed(picture));
  }
  RegisterHandlers();
  // One class for every window of the program; its brush lives as long as
  // the program, as the class does.
  static const Brush classBrush(CreateSolidBrush(kFormColour));
  // The icons the taskbar and the caption show at the screen's density.
  static const HICON icon = ProgramIcon(GetSystemMetrics(SM_CXICON));
  static const HICON smallIcon = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
  Create(WindowClass{kWindowClass, classBrush.get(), icon, smallIcon}, kExStyle, kStyle,
         Widen(texts::kCaption), CentredPlace(scale_), nullptr);
  if (Handle() == nullptr) {
    throw std::runtime_error("Cannot create the window (error " + std::to_string(GetLastError()) +
                             ")");
  }
  CreateControls();
  form_.FormCreate();
}

MainWindow::~MainWindow() {
  if (Handle() != nullptr) DestroyWindow(Handle());
}

void MainWindow::CreateControls() {
  const HWND self = Handle();
  const SIZE client = scale_(kClientSize);
  const int toolBarHeight = scale_(kToolBarHeight);
  const int statusBarHeight = scale_(kStatusBarHeight);
  // The pictures stay 16 × 16, as an image list's do; their buttons grow.
  toolBar_.Create(self, IDC_TOOLBAR1, RECT{0, 0, client.cx, toolBarHeight}, images_,
                  scale_(kToolButtonSize));
  // Room for the etched edge above the buttons, drawn by the window.
  toolBarHooks_.On(WM_NCCALCSIZE, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT result = toolBarHooks_.CallOriginal(WM_NCCALCSIZE, wParam, lParam);
    reinterpret_cast<RECT*>(lParam)->top += kToolBarEdge;
    return result;
  });
  toolBarHooks_.On(WM_NCPAINT, [this](WPARAM, LPARAM) {
    const HDC dc = GetWindowDC(toolBar_.Handle());
    PaintToolBarEdge(dc);
    ReleaseDC(toolBar_.Handle(), dc);
    return LRESULT{0};
  });
  // Drawn into a picture of the window too (PrintWindow, WM_PRINT).
  toolBarHooks_.On(WM_PRINT, [this](WPARAM wParam, LPARAM lParam) {
    const LRESULT result = toolBarHooks_.CallOriginal(WM_PRINT, wParam, lParam);
    if (lParam & PRF_NONCLIENT) PaintToolBarEdge(reinterpret_cast<HDC>(wParam));
    return result;
  });
  toolBarHooks_.On(WM_ERASEBKGND, [this](WPARAM wParam, LPARAM) {
    RECT client;
    GetClientRect(toolBar_.Handle(), &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, barBrush_.get());
    return LRESULT{1};
  });
  toolBarHooks_.Attach(toolBar_.Handle());
  SetWindowPos(toolBar_.Handle(), nullptr, 0, 0, client.cx, toolBarHeight,
               SWP_NOZORDER | SWP_FRAMECHANGED);
  toolBar_.AddSeparator(IDC_TOOLBUTTON6, scale_(layout::kToolButton6Width));
  toolBar_.AddButton(IDC_TOOLBUTTON1, 2);
  toolBar_.AddSeparator(IDC_TOOLBUTTON2, scale_(layout::kToolButton2Width));
  toolBar_.AddButton(IDC_TOOLBUTTON3, 0);
  toolBar_.AddSeparator(IDC_TOOLBUTTON4, scale_(layout::kToolButton4Width));
  toolBar_.AddButton(IDC_TOOLBUTTON5, 4);

  label1_.Create(self, IDC_LABEL1, Widen(texts::kLabel1), scale_(kLabel1Place));
  label1_.SetFont(boldFont_.get());
  // Edit1 and Button1 are made in tab order.
  edit1_.Create(self, IDC_EDIT1, scale_(kEdit1Place));
  edit1_.SetFont(font_.get());
  edit1Hooks_.On(WM_LBUTTONDBLCLK, [this](WPARAM wParam, LPARAM lParam) {
    edit1Hooks_.CallOriginal(WM_LBUTTONDBLCLK, wParam, lParam);  // selects the word
    // The editor's dialog must not find the mouse held by the box.
    if (GetCapture() == edit1_.Handle()) ReleaseCapture();
    form_.Edit1DblClick();
    return LRESULT{0};
  });
  edit1Hooks_.Attach(edit1_.Handle());
  button1_.Create(self, IDC_BUTTON1, Widen(texts::kButton1), scale_(kButton1Place));
  button1_.SetFont(font_.get());

  statusBar_.Create(self, IDC_STATUSBAR1,
                    RECT{0, client.cy - statusBarHeight, client.cx, client.cy}, kBarColour);
  statusBar_.SetFont(font_.get());
  lastFocus_ = edit1_.Handle();
}

void MainWindow::RegisterHandlers() {
  OnCommand(IDC_TOOLBUTTON1, [this](int) { form_.ToolButton1Click(); });
  OnCommand(IDC_TOOLBUTTON3, [this](int) { form_.ToolButton3Click(); });
  OnCommand(IDC_TOOLBUTTON5, [this](int) { form_.ToolButton5Click(); });
  OnCommand(IDC_BUTTON1, [this](int code) {
    if (code == BN_CLICKED) form_.Button1Click();
  });
  OnCommand(IDC_EDIT1, [this](int code) {
    if (code == EN_CHANGE) form_.Edit1Change();
  });
  OnNotify(TTN_GETDISPINFOW, [this](NMHDR& header) {
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    if (const std::wstring* hint = HintOf(header.idFrom)) {
      info.lpszText = const_cast<wchar_t*>(hint->c_str());
      info.hinst = nullptr;
    }
    return LRESULT{0};
  });
  On(WM_CTLCOLORSTATIC, [this](WPARAM wParam, LPARAM) {
    // Label1: white on the form's colour.
    const HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(formBrush_.get());
  });
  On(WM_CTLCOLORBTN,
     [this](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(formBrush_.get()); });
  On(WM_ACTIVATE, [this](WPARAM wParam, LPARAM) {
    // The focus comes back to the control that had it.
    if (LOWORD(wParam) == WA_INACTIVE) {
      const HWND focus = GetFocus();
      if (focus != nullptr && IsChild(Handle(), focus)) lastFocus_ = focus;
    } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
      SetFocus(lastFocus_);
    }
    return LRESULT{0};
  });
  On(WM_SETFOCUS, [this](WPARAM, LPARAM) {
    if (lastFocus_ != nullptr && IsWindow(lastFocus_)) SetFocus(lastFocus_);
    return LRESULT{0};
  });
  // The close box, Alt+F4 and the system menu's Close: the form decides.
  On(WM_CLOSE, [this](WPARAM, LPARAM) {
    if (form_.FormClose()) DestroyWindow(Handle());
    return LRESULT{0};
  });
  On(WM_DESTROY, [this](WPARAM, LPARAM) {
    if (endsApplication_) PostQuitMessage(0);
    return LRESULT{0};
  });
}

void MainWindow::PaintToolBarEdge(HDC dc) {
  RECT outer;
  GetWindowRect(toolBar_.Handle(), &outer);
  RECT edge{0, 0, outer.right - outer.left, kToolBarEdge};
  FillRect(dc, &edge, barBrush_.get());
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_TOP);
}

const std::wstring* MainWindow::HintOf(UINT_PTR id) const {
  switch (id) {
    case IDC_TOOLBUTTON1:
      return &openHint_;
    case IDC_TOOLBUTTON3:
      return &saveHint_;
    case IDC_TOOLBUTTON5:
      return &saveAsHint_;
  }
  return nullptr;
}

void MainWindow::Show(int how) {
  ShowWindow(Handle(), how);
  UpdateWindow(Handle());
  SetFocus(edit1_.Handle());
}

std::string MainWindow::PathBoxText() const { return Narrow(edit1_.Text()); }

void MainWindow::SetPathBoxText(const std::string& text) {
  const std::wstring wide = Widen(text);
  if (wide == edit1_.Text()) return;
  edit1_.SetText(wide);  // EN_CHANGE runs Edit1Change
}

void MainWindow::SetStatusText(const std::string& text) { statusBar_.SetText(Widen(text)); }

}  // namespace l5::win32
