// Opens a timer plan file the way Explorer does, through its file type
// (ShellExecuteExW "open"), and checks that the installed l5config.exe came
// up with that plan: the process started is the expected program, and its
// path box holds the flash file path the plan records. Used by
// scripts/windows-installer-test after a silent install.
//
//   open_by_association PLAN FLASH_PATH PROGRAM [--leave SECONDS]
//
// --leave keeps the window open that long before closing it (for a
// screenshot). Exit code 0 when every check holds, 1 otherwise.
#include "conversion/system_strings.h"
#include "form/texts.h"
#include "tests/win32/window_text.h"
#include "win32/control_ids.h"

#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

namespace {

struct Search {
  DWORD process;
  std::string caption;
  HWND found;
};

// The visible l5config window of the process, by its class and caption.
BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t windowClass[64] = {};
  GetClassNameW(window, windowClass, 64);
  if (owner == search->process && IsWindowVisible(window) &&
      std::wcscmp(windowClass, L"TForm1") == 0 && l5::test::WindowText(window) == search->caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int Fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && !(argc == 6 && std::wcscmp(argv[4], L"--leave") == 0)) {
    std::printf("usage: open_by_association PLAN FLASH_PATH PROGRAM [--leave SECONDS]\n");
    return 2;
  }
  const std::wstring plan = argv[1];
  const std::string flash = l5::Utf16ToUtf8(argv[2]);
  const std::wstring program = argv[3];
  const int leaveSeconds = argc == 6 ? _wtoi(argv[5]) : 0;

  SHELLEXECUTEINFOW open{};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  open.lpVerb = L"open";
  open.lpFile = plan.c_str();
  open.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&open) || open.hProcess == nullptr) {
    return Fail("ShellExecuteExW(open, " + l5::Utf16ToUtf8(plan) + ") started no program, error " +
                std::to_string(GetLastError()));
  }
  const HANDLE process = open.hProcess;
  const DWORD id = GetProcessId(process);

  // The program the file type names, not some other handler.
  wchar_t image[MAX_PATH * 2] = {};
  DWORD imageLength = MAX_PATH * 2;
  if (!QueryFullProcessImageNameW(process, 0, image, &imageLength)) {
    TerminateProcess(process, 99);
    return Fail("the started program's path cannot be read");
  }
  if (!SamePath(image, program)) {
    TerminateProcess(process, 99);
    return Fail("opening the plan started " + l5::Utf16ToUtf8(image) + ", not " +
                l5::Utf16ToUtf8(program));
  }
  std::printf("ok   opening %s started %s\n", l5::Utf16ToUtf8(plan).c_str(),
              l5::Utf16ToUtf8(image).c_str());

  Search search{id, l5::texts::kCaption, nullptr};
  for (int i = 0; i < 3000 && search.found == nullptr; ++i) {
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (search.found == nullptr) {
    TerminateProcess(process, 99);
    return Fail("the l5config window did not appear within 30 s");
  }
  const std::string shown = l5::test::WindowText(GetDlgItem(search.found, IDC_EDIT1));
  if (shown != flash) {
    TerminateProcess(process, 99);
    return Fail("the path box holds '" + shown + "', not the plan's flash file '" + flash + "'");
  }
  std::printf("ok   its window shows the plan's flash file %s\n", shown.c_str());

  if (leaveSeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(leaveSeconds));
  PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process, 99);
    return Fail("the window did not close on WM_CLOSE");
  }
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  if (code != 0) return Fail("l5config.exe ended with " + std::to_string(code));
  std::printf("ok   the window closed on WM_CLOSE, exit code 0\n");
  return 0;
}
