// The plan editor dialog on a screen of a given size and density, with a
// taskbar along its bottom (tests/editor-win32/check_editor_fits.sh runs it
// for each screen of its table, under wine on an X server of that size
// whose work area leaves the taskbar out): the dialog opens inside the
// work area; OK, Отмена and Записать план are in view and Tab reaches
// them; and every control Tab reaches is in view when it has the focus,
// the channel tabs scrolled to it when they are taller than their room.
// This program declares no DPI awareness, as a host may not: there too the
// editor's sizes follow the density its process is told (density_checks.h).
//
// The screen is named by L5_SCREEN ("1366x768"), L5_DPI and L5_TASKBAR
// (its height in pixels at that density).
#include "bridge/editor_entry.h"
#include "conversion/cp1251.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/find_control.h"
#include "editor-win32/texts.h"
#include "tests/editor-win32/density_checks.h"
#include "tests/support/test_support.h"
#include "tests/win32/find_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace l5 {
namespace {

struct Screen {
  int width = 0, height = 0, dpi = 0, taskbar = 0;
};

Screen ScreenOfTheRun() {
  Screen screen;
  const char* size = std::getenv("L5_SCREEN");
  const char* dpi = std::getenv("L5_DPI");
  const char* taskbar = std::getenv("L5_TASKBAR");
  if (size == nullptr || dpi == nullptr || taskbar == nullptr) return screen;
  std::sscanf(size, "%dx%d", &screen.width, &screen.height);
  screen.dpi = std::atoi(dpi);
  screen.taskbar = std::atoi(taskbar);
  return screen;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The part of the screen where a child window can be seen: its parents'
// client areas, each inside the one above.
RECT VisibleArea(HWND control) {
  RECT area{-100000, -100000, 100000, 100000};
  for (HWND parent = GetParent(control); parent != nullptr; parent = GetParent(parent)) {
    RECT client{};
    GetClientRect(parent, &client);
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    IntersectRect(&area, &area, &client);
    if ((GetWindowLongPtrW(parent, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return area;
}

// Whole in view: the control's rectangle inside what its parents show.
bool InView(HWND control) {
  return IsWindowVisible(control) && Inside(ScreenRect(control), VisibleArea(control));
}

// The control that has the focus in the dialog's thread; a combo box's
// edit counts as its box.
HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  HWND focus = info.hwndFocus;
  if (focus != nullptr && GetDlgCtrlID(focus) == 1001) focus = GetParent(focus);  // combo's edit
  return focus;
}

std::string NameOf(HWND control) {
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  return Utf16ToUtf8(name) + " #" + std::to_string(GetDlgCtrlID(control));
}

// Shows the editor from the stand-in library's entry, as a host calls it,
// with a new plan in it, while `work` looks at it from a second thread; the
// plan is then thrown away.
void ShowEditorWithANewPlan(const std::string& name, const std::function<void(HWND)>& work) {
  std::wstring library = Utf8ToUtf16(STAND_IN_EDITOR);
  std::replace(library.begin(), library.end(), L'/', L'\\');
  const HMODULE module = LoadLibraryW(library.c_str());
  ASSERT_NE(module, nullptr);
  const auto entry = reinterpret_cast<EditFlashFileEntry>(
      reinterpret_cast<void*>(GetProcAddress(module, "EditFlashFile")));
  ASSERT_NE(entry, nullptr);

  test::TempDir dir;
  bool shown = false;
  std::thread driving([&] {
    const HWND editor = test::WaitFor(
        [] {
          return test::FindShownWindow(L"#32770", stand_in::kEditorTitle, GetCurrentProcessId());
        },
        std::chrono::seconds(15));
    shown = editor != nullptr;
    if (editor == nullptr) return;
    // A plan being edited, for Записать план to be open.
    SendMessageW(stand_in::FindControl(editor, IDC_NEW_PLAN), BM_CLICK, 0, 0);
    work(editor);
    // The new plan is not written: the editor asks before it closes.
    PostMessageW(editor, WM_COMMAND, IDCANCEL, 0);
    const HWND question = test::WaitFor([editor]() -> HWND {
      for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", stand_in::kEditorTitle);
           box != nullptr; box = FindWindowExW(nullptr, box, L"#32770", stand_in::kEditorTitle)) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (box != editor && process == GetCurrentProcessId() && IsWindowVisible(box)) return box;
      }
      return IsWindow(editor) ? nullptr : editor;
    });
    if (question != nullptr && question != editor) PostMessageW(question, WM_COMMAND, IDYES, 0);
  });
  std::string path = *Utf8ToCp1251(dir / "none.bin");
  entry(path.data());
  driving.join();
  EXPECT_TRUE(shown) << name << ": the editor did not appear";
  FreeLibrary(module);
}

TEST(PlanEditorOnTheScreen, OpensInsideTheWorkAreaWithItsButtonsInViewAndReachedByTab) {
  const Screen screen = ScreenOfTheRun();
  ASSERT_GT(screen.width, 0) << "L5_SCREEN, L5_DPI and L5_TASKBAR name the screen";
  const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                           " at " + std::to_string(screen.dpi) + " DPI";

  // The screen is what the test meant: its size, its density, and the
  // taskbar's strip outside the work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  ASSERT_EQ(dpi, screen.dpi) << name;
  ASSERT_EQ(Text(monitor.rcMonitor), Text(RECT{0, 0, screen.width, screen.height})) << name;
  const RECT work = monitor.rcWork;
  ASSERT_EQ(Text(work), Text(RECT{0, 0, screen.width, screen.height - screen.taskbar}))
      << name << ": the X server's _NET_WORKAREA did not reach wine";

  ShowEditorWithANewPlan(name, [&](HWND editor) {
    const auto control = [editor](int id) { return stand_in::FindControl(editor, id); };

    const RECT frame = ScreenRect(editor);
    RECT client{};
    GetClientRect(editor, &client);
    const HWND pane = GetParent(control(IDC_CHANNEL_TABS));
    std::printf("%s: work area %s, dialog %s (client %ldx%ld), channel tabs %s%s\n", name.c_str(),
                Text(work).c_str(), Text(frame).c_str(), client.right, client.bottom,
                Text(ScreenRect(pane)).c_str(),
                (GetWindowLongPtrW(pane, GWL_STYLE) & WS_VSCROLL) ? " scrolled" : "");
    EXPECT_TRUE(Inside(frame, work)) << name << ": the dialog at " << Text(frame);

    for (const int id : {IDOK, IDCANCEL, IDC_WRITE_PLAN}) {
      const HWND button = control(id);
      EXPECT_TRUE(InView(button)) << name << ": " << NameOf(button) << " at "
                                  << Text(ScreenRect(button));
      EXPECT_TRUE(Inside(ScreenRect(button), work)) << name << ": " << NameOf(button);
      EXPECT_TRUE(IsWindowEnabled(button)) << name << ": " << NameOf(button);
    }

    // Tab from control to control until the focus comes round again: each
    // is in view when it has the focus.
    std::set<int> reached;
    HWND first = nullptr;
    for (int step = 0; step < 200; ++step) {
      SendMessageW(editor, WM_NEXTDLGCTL, 0, FALSE);
      const HWND focus = FocusOf(editor);
      if (focus == nullptr) continue;
      if (focus == first) break;
      if (first == nullptr) first = focus;
      reached.insert(GetDlgCtrlID(focus));
      // The pane shows the control once it has the focus.
      bool seen = false;
      for (int wait = 0; wait < 50 && !(seen = InView(focus)); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_TRUE(seen) << name << ": " << NameOf(focus) << " has the focus at "
                        << Text(ScreenRect(focus)) << ", out of " << Text(VisibleArea(focus));
    }
    for (const int id : {IDOK, IDCANCEL, IDC_WRITE_PLAN, IDC_PLACE, IDC_MODE}) {
      EXPECT_EQ(reached.count(id), 1u) << name << ": Tab does not reach control #" << id;
    }
    std::printf("%s: Tab reaches %zu controls\n", name.c_str(), reached.size());
  });
}

// This program declares no DPI awareness, as a host program may not. On
// Windows such a program is told 96 DPI and its windows are stretched as
// pictures; wine tells it the screen's density and stretches nothing. What
// holds in both: the editor lays itself out by what its process is told,
// not by a density of its own.
TEST(PlanEditorOnTheScreen, InAProgramUnawareOfTheDensityItFollowsWhatTheProcessIsTold) {
  const Screen screen = ScreenOfTheRun();
  ASSERT_GT(screen.width, 0) << "L5_SCREEN, L5_DPI and L5_TASKBAR name the screen";
  // No manifest, so no awareness declared (wine still counts every program
  // aware: IsProcessDPIAware is true here).
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST), nullptr)
      << "the test program declares its DPI awareness";
  std::printf("%d DPI: a program without a manifest, which wine counts %s\n", screen.dpi,
              IsProcessDPIAware() ? "DPI-aware" : "unaware of the density");
  ShowEditorWithANewPlan(std::to_string(screen.dpi) + " DPI",
                         [](HWND editor) { test::ExpectSizesFollowTheDensity(editor); });
}

}  // namespace
}  // namespace l5
