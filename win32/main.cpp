// l5config.exe: the configurator's window. One optional argument, a timer
// plan file to open at start; --version and --help answer on the console
// the program was started from, or on its redirected output.
#include "form/texts.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"
#include "win32/native_dialogs.h"
#include "win32/wide.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 0; arguments != nullptr && i < count; ++i) {
    result.push_back(l5::win32::Narrow(arguments[i]));
  }
  LocalFree(arguments);
  return result;
}

std::string ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return l5::win32::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

// A program of the GUI subsystem has no console of its own: it writes to
// its output where that was redirected, else to the console it was started
// from.
void Print(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
  }
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(out, &mode)) {
    const std::wstring wide = l5::win32::Widen(text);
    WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

constexpr const char* kHelp =
    "Usage: l5config [PLAN.l5s]\n"
    "Shows the Lumagon-5 configurator window, with the timer plan file PLAN.l5s open.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  const std::vector<std::string> arguments = Arguments();
  if (arguments.size() == 2 && arguments[1] == "--version") {
    Print(std::string("l5config ") + L5_VERSION + "\n");
    return 0;
  }
  if (arguments.size() == 2 && arguments[1] == "--help") {
    Print(kHelp);
    return 0;
  }

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  l5::win32::NativeFormDialogs dialogs;
  try {
    l5::win32::MainWindow window(dialogs, ProgramFile());
    dialogs.SetOwner(window.Handle());
    if (!window.Form().AfterConstruction(arguments)) return 1;
    window.SetEndsApplication(true);
    window.Show(show);
    return l5::win32::RunMessageLoop(window.Handle());
  } catch (const std::exception& error) {
    dialogs.ShowApplicationError(error.what());
    return 1;
  }
}
