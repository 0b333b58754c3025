// The native window, shown, with FakeFormDialogs answering its boxes: what
// the tests of the window and of the boxes it owns start from.
#pragma once

#include "tests/form/fake_form_dialogs.h"
#include "win32/main_window.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

namespace l5::test {

class ShownWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
  }

  void SetUp() override { window.Show(SW_SHOWNORMAL); }

  HWND Main() { return window.Handle(); }

  FakeFormDialogs dialogs;
  win32::MainWindow window{dialogs, "C:\\Program Files\\L5\\l5config.exe"};
};

/// Answers a modal box from a second thread while the test's thread waits
/// in it, as a user at the screen would.
class Answerer {
 public:
  explicit Answerer(std::function<void()> work) : thread_(std::move(work)) {}
  ~Answerer() { thread_.join(); }

 private:
  std::thread thread_;
};

}  // namespace l5::test
