// l5config.exe run as a process, found and worked from outside as a user or
// an accessibility tool would.
#include "conversion/plan_file.h"
#include "conversion/year_plan.h"
#include "form/texts.h"
#include "tests/support/test_support.h"
#include "tests/win32/find_window.h"
#include "tests/win32/window_text.h"
#include "win32/control_ids.h"
#include "win32/wide.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace l5 {
namespace {

using win32::Widen;

// Another process's windows may be slow to come under wine.
HWND WaitFor(const std::function<HWND()>& find) {
  return test::WaitFor(find, std::chrono::seconds(15));
}

// The file's bytes once the program has let it go: a file it has just put
// in place may still be held for a moment by the handle that wrote it.
std::optional<test::Bytes> ReadOnceClosed(const std::string& path) {
  for (int attempt = 0; attempt < 1500; ++attempt) {
    try {
      return test::ReadBytes(path);
    } catch (const std::runtime_error&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return std::nullopt;
}

std::wstring Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return Widen(path);
}

// l5config.exe with its arguments, its output to a pipe.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments) {
    std::wstring line = L"\"" + Backslashed(L5CONFIG_PROGRAM) + L"\"";
    for (const std::string& argument : arguments) line += L" \"" + Widen(argument) + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    CreatePipe(&read_, &write_, &inherit, 0);
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write_;
    startup.hStdError = write_;
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process_);
    CloseHandle(write_);
  }
  ~Program() {
    if (started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
    }
    if (started_) {
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    CloseHandle(read_);
  }

  bool Started() const { return started_; }
  DWORD Id() const { return process_.dwProcessId; }

  /// The exit code, or nothing when it runs on for ten seconds.
  std::optional<DWORD> Wait() {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

  std::string Output() {
    std::string output;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(read_, buffer, sizeof buffer, &got, nullptr) && got > 0)
      output.append(buffer, got);
    return output;
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

TEST(L5configProgram, OpensThePlanItIsGivenAndClosesAtOnce) {
  test::TempDir dir;
  const std::string plan = dir / "street.l5s";
  test::WriteBytes(plan, EncodePlanFile(TYearPlan{}, "C:\\plans\\street-2028.bin"));
  Program program({plan});
  ASSERT_TRUE(program.Started());
  const HWND window = WaitFor(
      [&] { return test::FindShownWindow(L"TForm1", Widen(texts::kCaption), program.Id()); });
  ASSERT_NE(window, nullptr) << "the window did not appear";
  const HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
  ASSERT_EQ(edit, GetDlgItem(window, IDC_EDIT1));
  EXPECT_EQ(test::WindowText(edit), "C:\\plans\\street-2028.bin");

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(), std::optional<DWORD>(0)) << "nothing to save: it closes at once";
}

// The program worked through its own file dialogs and close guard, from
// another process as a user's clicks and keys reach it; each path ends the
// program with exit code 0.
class L5configWorked : public testing::Test {
 protected:
  // Starts the program and waits for its window.
  HWND Start(const std::vector<std::string>& arguments = {}) {
    program = std::make_unique<Program>(arguments);
    if (!program->Started()) return nullptr;
    window = WaitFor(
        [&] { return test::FindShownWindow(L"TForm1", Widen(texts::kCaption), program->Id()); });
    return window;
  }
  // A toolbar button or menu command, as its click tells the window.
  void Command(int id) { PostMessageW(window, WM_COMMAND, id, 0); }
  void TypePath(const std::string& path) {
    SendMessageW(GetDlgItem(window, IDC_EDIT1), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(Widen(path).c_str()));
  }
  // The program's box in front: a file dialog (whatever the system calls
  // it) or the "Confirm" box, or null after ten seconds.
  HWND Box() {
    return WaitFor([&]() -> HWND {
      const HWND active = GetLastActivePopup(window);
      if (active == window || active == nullptr || !IsWindowVisible(active)) return nullptr;
      wchar_t name[16] = {};
      GetClassNameW(active, name, 16);
      return std::wstring(name) == L"#32770" ? active : nullptr;
    });
  }
  // Waits until the box has gone and the window has taken the answer: it
  // is enabled again, or shows the next box, or has closed.
  void Gone(HWND box) {
    WaitFor([&] { return IsWindow(box) && IsWindowVisible(box) ? nullptr : window; });
    WaitFor([&] {
      const HWND front = IsWindow(window) ? GetLastActivePopup(window) : nullptr;
      const bool settled = !IsWindow(window) || IsWindowEnabled(window) ||
                           (front != nullptr && front != box && front != window);
      return settled ? box : nullptr;
    });
  }
  // Types a name into the file dialog and confirms it. A dialog that starts
  // from a file puts its name in a moment after it shows: wait for it, so
  // that it does not overwrite the typed one.
  void Choose(HWND dialog, const std::string& file, bool startsFromAFile) {
    HWND box = GetDlgItem(dialog, cmb13);
    if (box == nullptr) box = GetDlgItem(dialog, edt1);
    // Another process's box: its text travels by message.
    if (startsFromAFile) {
      WaitFor([box] { return SendMessageW(box, WM_GETTEXTLENGTH, 0, 0) > 0 ? box : nullptr; });
    }
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Backslashed(file).c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    Gone(dialog);
  }
  void Answer(HWND box, int button) {
    PostMessageW(box, WM_COMMAND, button, 0);
    Gone(box);
  }

  test::TempDir dir;
  const std::string flash = SAMPLE_FLASH_FILE;
  std::unique_ptr<Program> program;
  HWND window = nullptr;
};

TEST_F(L5configWorked, SaveAsCancelledThenClosed) {
  ASSERT_NE(Start(), nullptr);
  Command(IDC_TOOLBUTTON5);
  const HWND dialog = Box();
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  Answer(dialog, IDCANCEL);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program->Wait(), std::optional<DWORD>(0));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(L5configWorked, SaveAsSaveAndOpenThenClosed) {
  const std::string plan = dir / "street.l5s";
  ASSERT_NE(Start(), nullptr);
  TypePath(flash);
  Command(IDC_TOOLBUTTON5);
  HWND dialog = Box();
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  Choose(dialog, plan, false);
  WaitFor([&] { return test::Exists(plan) ? window : nullptr; });
  ASSERT_TRUE(test::Exists(plan)) << "Save As wrote nothing";
  std::optional<test::Bytes> saved = ReadOnceClosed(plan);
  ASSERT_TRUE(saved) << "the saved plan stays in use";
  test::WriteBytes(plan, {1, 2, 3});
  Command(IDC_TOOLBUTTON3);  // to the plan saved last, without a dialog
  // Watched by its size, never opened, until it is written: Windows refuses
  // to replace a file someone has open, and a read at the wrong moment would
  // fail the save.
  WaitFor([&] {
    std::error_code error;
    return std::filesystem::file_size(test::PathOf(plan), error) == saved->size() ? window
                                                                                  : nullptr;
  });
  EXPECT_EQ(ReadOnceClosed(plan), saved) << "Save did not write the plan again";
  Command(IDC_TOOLBUTTON1);
  dialog = Box();
  ASSERT_NE(dialog, nullptr) << "no Open dialog";
  Choose(dialog, plan, true);
  EXPECT_EQ(test::WindowText(GetDlgItem(window, IDC_EDIT1)), flash)
      << "the plan names its flash file";
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program->Wait(), std::optional<DWORD>(0)) << "nothing left to save";
}

TEST_F(L5configWorked, TheCloseGuardsYesThenACancelledSaveAs) {
  ASSERT_NE(Start(), nullptr);
  TypePath(flash);
  PostMessageW(window, WM_CLOSE, 0, 0);
  const HWND question = Box();
  ASSERT_NE(question, nullptr) << "no question";
  EXPECT_EQ(test::WindowText(question), texts::kConfirmCaption);
  Answer(question, IDYES);
  const HWND dialog = Box();
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  Answer(dialog, IDCANCEL);
  EXPECT_EQ(program->Wait(), std::optional<DWORD>(0)) << "it closes, unsaved";
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(L5configProgram, ADamagedPlanEndsTheStartWithTheApplicationError) {
  test::TempDir dir;
  const std::string plan = dir / "short.l5s";
  test::WriteBytes(plan, {1, 2});
  Program program({plan});
  ASSERT_TRUE(program.Started());
  const HWND box = WaitFor([&] {
    return test::FindShownWindow(L"#32770", Widen(texts::kApplicationError), program.Id());
  });
  ASSERT_NE(box, nullptr) << "no Application Error box";
  EXPECT_TRUE(test::AnyStartsWith(test::ChildTexts(box),
                                  "Exception PlanFileError in module l5config.exe.\n"))
      << testing::PrintToString(test::ChildTexts(box));
  EXPECT_EQ(test::FindShownWindow(L"TForm1", Widen(texts::kCaption), program.Id()), nullptr)
      << "the window is not shown";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.Wait(), std::optional<DWORD>(1));
}

TEST(L5configProgram, VersionAndHelpOnItsOutput) {
  {
    Program program({"--version"});
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Wait(), std::optional<DWORD>(0));
    EXPECT_EQ(program.Output(), std::string("l5config ") + L5_VERSION + "\n");
  }
  Program program({"--help"});
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.Wait(), std::optional<DWORD>(0));
  EXPECT_EQ(program.Output().rfind("Usage: l5config [PLAN.l5s]\n", 0), 0u);
}

TEST(L5configProgram, CarriesItsVersion) {
  const std::wstring file = Backslashed(L5CONFIG_PROGRAM);
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(file.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
  unsigned major = 0, minor = 0, patch = 0, tweak = 0;
  ASSERT_EQ(std::sscanf(L5_VERSION, "%u.%u.%u.%u", &major, &minor, &patch, &tweak), 4);
  EXPECT_EQ(fixed->dwFileVersionMS, (major << 16) | minor);
  EXPECT_EQ(fixed->dwFileVersionLS, (patch << 16) | tweak);

  const HMODULE data = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(data, nullptr);
  EXPECT_NE(FindResourceW(data, L"MAINICON", MAKEINTRESOURCEW(14)), nullptr)  // RT_GROUP_ICON
      << "the program's icon";
  EXPECT_NE(FindResourceW(data, MAKEINTRESOURCEW(IDD_CONFIRM), MAKEINTRESOURCEW(5)), nullptr)
      << "the Confirm box";  // RT_DIALOG
  FreeLibrary(data);
}

}  // namespace
}  // namespace l5
