// What is the native Windows window's own: where its controls sit and how
// they look, its texts, its keyboard and its error report. Its behaviour is
// in tests/form/window_behaviour_test.cpp, through win32_window_driver.cpp;
// its file dialogs' settings and its "Confirm" box are in
// file_dialog_test.cpp and confirm_box_test.cpp, the program run as a
// process in win32_program_test.cpp.
#include "form/texts.h"
#include "tests/support/test_support.h"
#include "tests/win32/find_window.h"
#include "tests/win32/shown_window.h"
#include "tests/win32/window_text.h"
#include "win32/control_ids.h"
#include "win32/dpi.h"
#include "win32/message_loop.h"
#include "win32/native_dialogs.h"
#include "win32/wide.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Rectangles compared and printed in the tests' messages; RECT is a type
// of the global namespace.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace l5 {
namespace {

using win32::Narrow;
using win32::Widen;

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Narrow(name);
}

// Handles what has been posted to this thread's windows, as the program's
// message loop does.
void Pump(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    win32::DispatchMessageOf(window, message);
  }
}

class Win32Window : public test::ShownWindow {
 protected:
  HWND Child(int id) { return window.Control(id); }
  HWND ToolBar() { return Child(IDC_TOOLBAR1); }

  // A child's rectangle in the window's client area.
  RECT Place(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // A toolbar button's rectangle in the window's client area.
  RECT ButtonPlace(int id) {
    RECT rect{};
    SendMessageW(ToolBar(), TB_GETRECT, id, reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(ToolBar(), Main(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // A measure of the 96-DPI form at the screen's density, as a form
  // designed at 96 DPI is scaled: corner and size, each to the nearest pixel.
  int Scaled(int pixels) const { return MulDiv(pixels, dpi, 96); }
  RECT Scaled(const RECT& r) const {
    return RECT{Scaled(r.left), Scaled(r.top), Scaled(r.left) + Scaled(r.right - r.left),
                Scaled(r.top) + Scaled(r.bottom - r.top)};
  }

  // These tests run again with the prefix at 120 and 144 DPI
  // (scripts/windows-tests), where every measure below is scaled.
  const int dpi = win32::ScreenDpi();
};

TEST_F(Win32Window, TheFormItself) {
  RECT client;
  GetClientRect(Main(), &client);
  // The form's 466 × 145 at 100 %, 125 % and 150 %, as the Qt view shows it.
  const std::pair<int, SIZE> sizes[] = {{96, {466, 145}}, {120, {583, 181}}, {144, {699, 217}}};
  SIZE expected{Scaled(466), Scaled(145)};
  for (const auto& [at, size] : sizes) {
    if (at == dpi) expected = size;
  }
  // Exactly at 96 DPI; elsewhere rounding may differ by a pixel or two.
  const int slack = dpi == 96 ? 0 : 3;
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_NEAR(client.right, expected.cx, slack) << "at " << dpi << " DPI";
  EXPECT_NEAR(client.bottom, expected.cy, slack) << "at " << dpi << " DPI";
  EXPECT_EQ(test::WindowText(Main()), texts::kCaption);
  EXPECT_EQ(ClassOf(Main()), "TForm1");
  EXPECT_TRUE(IsWindowVisible(Main()));

  const LONG_PTR style = GetWindowLongPtrW(Main(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximize";
  EXPECT_FALSE(style & WS_THICKFRAME) << "a fixed single border";

  // Centred on the screen.
  RECT outer;
  GetWindowRect(Main(), &outer);
  EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);

  // The form's colour, and the program's icon.
  LOGBRUSH brush{};
  GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(Main(), GCLP_HBRBACKGROUND)), sizeof brush,
             &brush);
  EXPECT_EQ(brush.lbColor, RGB(50, 48, 99));
  EXPECT_NE(GetClassLongPtrW(Main(), GCLP_HICON), 0);
  // Its icons in the sizes the caption and the taskbar show at this density.
  for (const auto& [index, metric] :
       {std::pair{GCLP_HICON, SM_CXICON}, std::pair{GCLP_HICONSM, SM_CXSMICON}}) {
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(GetClassLongPtrW(Main(), index)), &icon));
    BITMAP picture{};
    GetObjectW(icon.hbmColor != nullptr ? icon.hbmColor : icon.hbmMask, sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, GetSystemMetrics(metric)) << "at " << dpi << " DPI";
    if (icon.hbmColor != nullptr) DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
  }
}

TEST_F(Win32Window, ControlsSitWhereTheFormPutsThem) {
  struct Expected {
    int id;
    const char* windowClass;
    RECT place;
    std::string text;
  };
  const Expected controls[] = {
      {IDC_TOOLBAR1, "ToolbarWindow32", {0, 0, 466, 29}, ""},
      {IDC_LABEL1, "Static", {32, 40, 194, 53}, texts::kLabel1},
      {IDC_EDIT1, "Edit", {16, 64, 417, 83}, ""},
      {IDC_BUTTON1, "Button", {424, 62, 449, 87}, texts::kButton1},
      {IDC_STATUSBAR1, "msctls_statusbar32", {0, 126, 466, 145}, ""},
  };
  for (const Expected& control : controls) {
    const HWND child = Child(control.id);
    ASSERT_NE(child, nullptr) << control.windowClass;
    EXPECT_EQ(ClassOf(child), control.windowClass);
    // The bars run the client area's width, to its bottom for the status
    // bar, whatever the rounding of their own measures.
    RECT place = Scaled(control.place);
    if (control.id == IDC_TOOLBAR1 || control.id == IDC_STATUSBAR1) place.right = Scaled(466);
    if (control.id == IDC_STATUSBAR1) {
      place.bottom = Scaled(145);
      place.top = place.bottom - Scaled(19);
    }
    EXPECT_EQ(Place(child), place) << control.windowClass << " at " << dpi << " DPI";
    EXPECT_EQ(test::WindowText(child), control.text) << control.windowClass;
    EXPECT_TRUE(IsWindowVisible(child)) << control.windowClass;
  }
}

TEST_F(Win32Window, TheToolbarsButtonsAndSeparators) {
  const LONG_PTR style = GetWindowLongPtrW(ToolBar(), GWL_STYLE);
  EXPECT_FALSE(style & TBSTYLE_FLAT) << "raised buttons";
  EXPECT_TRUE(style & TBSTYLE_TOOLTIPS);

  struct Expected {
    int id;
    bool separator;
    int image;
    RECT place;  // in the window's client area
  };
  // Below the etched edge (2 pixels) and the top margin a raised toolbar
  // keeps (2 more), which are the system's and do not scale; each button and
  // separator is as wide as its 96-DPI width scaled, one after the other.
  struct Design {
    int id;
    bool separator;
    int image;
    int width;
  };
  const Design design[] = {
      {IDC_TOOLBUTTON6, true, 0, 8},  {IDC_TOOLBUTTON1, false, 2, 23},
      {IDC_TOOLBUTTON2, true, 0, 34}, {IDC_TOOLBUTTON3, false, 0, 23},
      {IDC_TOOLBUTTON4, true, 0, 8},  {IDC_TOOLBUTTON5, false, 4, 23},
  };
  std::vector<Expected> buttons;
  int left = 0;
  for (const Design& item : design) {
    const int right = left + Scaled(item.width);
    buttons.push_back({item.id, item.separator, item.image, {left, 4, right, 4 + Scaled(22)}});
    left = right;
  }
  if (dpi == 96) {
    EXPECT_EQ(buttons[5].place, (RECT{96, 4, 119, 26})) << "the form's own measures";
  }
  ASSERT_EQ(SendMessageW(ToolBar(), TB_BUTTONCOUNT, 0, 0), 6);
  for (int index = 0; index < 6; ++index) {
    const Expected& expected = buttons[index];
    TBBUTTON button{};
    SendMessageW(ToolBar(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.idCommand, expected.id);
    EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, expected.separator) << expected.id;
    if (!expected.separator) {
      EXPECT_EQ(button.iBitmap, expected.image) << expected.id;
    }
    EXPECT_EQ(ButtonPlace(expected.id), expected.place) << expected.id << " at " << dpi << " DPI";
  }

  // Six pictures, each with its greyed copy after it.
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(ToolBar(), TB_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 6);
  int width = 0, height = 0;
  ImageList_GetIconSize(images, &width, &height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
}

TEST_F(Win32Window, TooltipsNameTheButtons) {
  EXPECT_NE(SendMessageW(ToolBar(), TB_GETTOOLTIPS, 0, 0), 0);
  const std::pair<int, const char*> hints[] = {{IDC_TOOLBUTTON1, texts::kOpenHint},
                                               {IDC_TOOLBUTTON3, texts::kSaveHint},
                                               {IDC_TOOLBUTTON5, texts::kSaveAsHint}};
  const HWND tooltips = reinterpret_cast<HWND>(SendMessageW(ToolBar(), TB_GETTOOLTIPS, 0, 0));
  for (const auto& [id, hint] : hints) {
    // What the tooltip asks when it is about to show over the button.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tooltips;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(Main(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr) << id;
    EXPECT_EQ(Narrow(info.lpszText), hint);
  }
}

TEST_F(Win32Window, FlatBoxesFontsAndTheStatusBar) {
  // Flat: the one-pixel border of WS_BORDER (which the edit control takes
  // off its style and draws itself), not the sunken WS_EX_CLIENTEDGE; the
  // pictures test shows the border.
  EXPECT_FALSE(GetWindowLongPtrW(Child(IDC_EDIT1), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

  // "MS Sans Serif" 8 pt on the screen's density; Label1 bold.
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  for (const auto& [id, weight] :
       {std::pair{IDC_EDIT1, FW_NORMAL}, {IDC_BUTTON1, FW_NORMAL}, {IDC_LABEL1, FW_BOLD}}) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(Child(id), WM_GETFONT, 0, 0));
    ASSERT_NE(handle, nullptr) << id;
    GetObjectW(handle, sizeof font, &font);
    EXPECT_EQ(Narrow(font.lfFaceName), "MS Sans Serif") << id;
    EXPECT_EQ(font.lfHeight, height) << id;
    EXPECT_EQ(font.lfWeight, weight) << id;
  }

  const HWND bar = Child(IDC_STATUSBAR1);
  EXPECT_FALSE(GetWindowLongPtrW(bar, GWL_STYLE) & SBARS_SIZEGRIP) << "no size grip";
  EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 1) << "one panel";
  // Setting the colour answers the one it had.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(bar, SB_SETBKCOLOR, 0, RGB(255, 255, 210))),
            RGB(255, 255, 210));
}

// Label1's whole text on one line inside its box: what the system needs to
// draw it in the label's own font, broken at the box's width as the static
// control breaks it. Where the prefix lacks Windows' "MS Sans Serif", a
// wider face stands in and the text runs onto a second line, below the box.
TEST_F(Win32Window, Label1ShowsItsWholeTextOnOneLine) {
  const HWND label = Child(IDC_LABEL1);
  RECT box;
  GetClientRect(label, &box);
  const HDC dc = GetDC(label);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const std::wstring text = Widen(texts::kLabel1);
  RECT needed{0, 0, box.right, 0};
  DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SIZE line{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &line);
  SelectObject(dc, old);
  ReleaseDC(label, dc);

  const std::string drawn = " in " + Narrow(face) + " at " + std::to_string(dpi) +
                            " DPI: " + std::to_string(line.cx) + " px of text in a box " +
                            std::to_string(box.right) + " px wide";
  EXPECT_EQ(needed.bottom, metrics.tmHeight) << "more than one line" << drawn;
  EXPECT_LE(needed.bottom, box.bottom) << "taller than the box" << drawn;
  EXPECT_LE(line.cx, box.right) << drawn;
}

// The client area drawn as the screen shows it: the window, then each
// control drawn through WM_PRINT (as PrintWindow asks it) into a picture of
// its own, copied to its place.
class Snapshot {
 public:
  explicit Snapshot(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, client.right, client.bottom);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT | PRF_ERASEBKGND);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT place;
      GetWindowRect(child, &place);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
      const int width = place.right - place.left;
      const int height = place.bottom - place.top;
      HDC childDc = CreateCompatibleDC(screen_);
      HBITMAP childBitmap = CreateCompatibleBitmap(screen_, width, height);
      const HGDIOBJ childOld = SelectObject(childDc, childBitmap);
      SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(childDc),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
      BitBlt(dc_, place.left, place.top, width, height, childDc, 0, 0, SRCCOPY);
      SelectObject(childDc, childOld);
      DeleteObject(childBitmap);
      DeleteDC(childDc);
    }
  }
  ~Snapshot() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC screen_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST_F(Win32Window, TheFormsColoursOnTheScreen) {
  const Snapshot shot(Main());
  EXPECT_EQ(shot.At(5, 100), RGB(50, 48, 99)) << "the form";
  EXPECT_EQ(shot.At(300, 15), RGB(255, 255, 210)) << "the toolbar";
  EXPECT_NE(shot.At(300, 0), RGB(255, 255, 210)) << "the etched edge";
  EXPECT_EQ(shot.At(300, 136), RGB(255, 255, 210)) << "the status bar";
  // Edit1: a single line round a white box, straight on the form (the
  // system's frame colour: black on Windows, grey in wine).
  EXPECT_EQ(shot.At(15, 73), RGB(50, 48, 99));
  const COLORREF line = shot.At(16, 73);
  EXPECT_NE(line, RGB(50, 48, 99));
  EXPECT_NE(line, RGB(255, 255, 255));
  EXPECT_EQ(shot.At(17, 73), RGB(255, 255, 255)) << "no second, sunken line";
  EXPECT_EQ(shot.At(300, 64), line) << "the same line along the top";
  // Label1 is white letters on the form's colour: every pixel lies between
  // the two (letters may be smoothed), and many are white or nearly.
  int white = 0;
  for (int x = 32; x < 194; ++x) {
    for (int y = 40; y < 53; ++y) {
      const COLORREF colour = shot.At(x, y);
      EXPECT_TRUE(GetRValue(colour) >= 50 && GetGValue(colour) >= 48 && GetBValue(colour) >= 99)
          << "at " << x << "," << y << ": " << std::hex << colour;
      white += GetRValue(colour) > 200 && GetGValue(colour) > 200 && GetBValue(colour) > 200;
    }
  }
  EXPECT_GT(white, 50);
  EXPECT_EQ(shot.At(33, 41), RGB(50, 48, 99)) << "the label's background";
  // The Open picture, whose corners are yellow, inside its button.
  const RECT open = ButtonPlace(IDC_TOOLBUTTON1);
  int yellow = 0;
  for (int x = open.left; x < open.right; ++x) {
    for (int y = open.top; y < open.bottom; ++y) yellow += shot.At(x, y) == RGB(255, 255, 0);
  }
  EXPECT_GT(yellow, 8);
}

// Tab moves the focus only inside the active window, and any window another
// test shows takes the activation; so this suite runs alone (tests/CMakeLists.txt).
using Win32WindowFocus = Win32Window;

TEST_F(Win32WindowFocus, TabMovesBetweenThePathBoxAndTheButton) {
  ASSERT_EQ(GetActiveWindow(), Main());
  const HWND edit = Child(IDC_EDIT1);
  const HWND button = Child(IDC_BUTTON1);
  EXPECT_EQ(GetFocus(), edit) << "the path box has the focus first";
  EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongPtrW(button, GWL_STYLE) & WS_TABSTOP);

  auto press = [&](bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Pump(Main());
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  press(false);
  EXPECT_EQ(GetFocus(), button);
  press(false);
  EXPECT_EQ(GetFocus(), edit) << "round again, past the toolbar and the label";
  press(true);
  EXPECT_EQ(GetFocus(), button) << "Shift+Tab goes back";
}

TEST_F(Win32Window, RealClicksReachTheirHandlers) {
  // The Save As button, clicked at its centre.
  const RECT saveAs = ButtonPlace(IDC_TOOLBUTTON5);
  POINT centre{(saveAs.left + saveAs.right) / 2, (saveAs.top + saveAs.bottom) / 2};
  MapWindowPoints(Main(), ToolBar(), &centre, 1);
  dialogs.fileAnswers = {std::nullopt};
  PostMessageW(ToolBar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
  PostMessageW(ToolBar(), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
  Pump(Main());
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].purpose, FileDialogPurpose::Save);

  // "...", with no plan editor library beside the program: the box empties.
  test::TempDir empty;
  window.Form().AppDir = empty.path() + "\\";
  SetWindowTextW(Child(IDC_EDIT1), L"C:\\old.bin");
  PostMessageW(Child(IDC_BUTTON1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(Child(IDC_BUTTON1), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump(Main());
  EXPECT_EQ(test::WindowText(Child(IDC_EDIT1)), "");
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(Win32Window, TheSystemMenusCloseAsksTheFormToo) {
  // Alt+F4 and the system menu's Close arrive as SC_CLOSE.
  SetWindowTextW(Child(IDC_EDIT1), L"C:\\changed.bin");
  dialogs.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::No};
  SendMessageW(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(dialogs.saveQuestions, 1);
  EXPECT_TRUE(IsWindowVisible(Main())) << "Cancel keeps it";
  const HWND main = Main();
  SendMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(dialogs.saveQuestions, 2);
  EXPECT_FALSE(IsWindow(main)) << "No closes it";
}

TEST_F(Win32Window, ErrorReportIsAStopBoxOwnedByTheWindow) {
  win32::NativeFormDialogs boxes;
  boxes.SetOwner(Main());
  std::vector<std::string> texts;
  HWND owner = nullptr;
  bool okOnly = false;
  bool stopIcon = false;
  {
    test::Answerer answerer([&] {
      const HWND box = test::WaitFor([] { return test::FindOwnBox("L5config"); });
      if (box == nullptr) return;
      texts = test::ChildTexts(box);
      owner = GetWindow(box, GW_OWNER);
      okOnly = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDYES);
      // The icon: a static control that shows the system's stop icon.
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        stopIcon |= icon != nullptr && icon == LoadIconW(nullptr, IDI_HAND);
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    boxes.ShowErrorReport("L5config", "Диск полон.");
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Диск полон."), texts.end());
  EXPECT_TRUE(okOnly) << "one button, OK (in the system's words)";
  EXPECT_TRUE(stopIcon);
  EXPECT_EQ(owner, Main());
}

}  // namespace
}  // namespace l5
