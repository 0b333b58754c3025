// The native window's "Confirm" box: a dialog template of the program's own,
// so that its buttons say "&Yes", "&No" and "Cancel" on any system.
#include "win32/confirm_box.h"

#include "form/screen.h"
#include "form/texts.h"
#include "tests/win32/find_window.h"
#include "tests/win32/shown_window.h"
#include "tests/win32/window_text.h"
#include "win32/control_ids.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace l5 {
namespace {

// The "Confirm" box, shown and answered from a second thread.
class Win32ConfirmBox : public test::ShownWindow {
 protected:
  struct Seen {
    std::vector<std::string> texts;
    LRESULT defaultId = 0;
    bool icon = false;
    HWND owner = nullptr;
  };

  SaveAnswer Ask(const std::function<void(HWND box)>& answer, Seen& seen) {
    test::Answerer answerer([&] {
      const HWND box = test::WaitFor([] { return test::FindOwnBox("Confirm"); });
      if (box == nullptr) return;
      seen.texts = {test::WindowText(GetDlgItem(box, IDC_CONFIRM_TEXT)),
                    test::WindowText(GetDlgItem(box, IDYES)),
                    test::WindowText(GetDlgItem(box, IDNO)),
                    test::WindowText(GetDlgItem(box, IDCANCEL))};
      seen.defaultId = LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0));
      seen.icon = SendDlgItemMessageW(box, IDC_CONFIRM_ICON, STM_GETICON, 0, 0) != 0;
      seen.owner = GetWindow(box, GW_OWNER);
      answer(box);
      // An answer the box never took fails its case instead of leaving the
      // test waiting in the box for good.
      if (test::WaitFor([box] { return IsWindow(box) ? nullptr : box; }) == nullptr) {
        ADD_FAILURE() << "the box did not take the answer";
        PostMessageW(box, WM_CLOSE, 0, 0);
      }
    });
    return win32::AskToSaveBox(Main());
  }
};

// The focused control of the box's thread, once it is one of the box's: a
// box may be shown a moment before it takes the focus, and a key sent
// sooner would go to the window behind it.
HWND FocusOf(HWND box) {
  return test::WaitFor([box]() -> HWND {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    return info.hwndFocus != nullptr && IsChild(box, info.hwndFocus) ? info.hwndFocus : nullptr;
  });
}

TEST_F(Win32ConfirmBox, AsksInItsOwnWordsAndAnswers) {
  const std::pair<std::function<void(HWND)>, SaveAnswer> cases[] = {
      {[](HWND box) { PostMessageW(GetDlgItem(box, IDYES), BM_CLICK, 0, 0); }, SaveAnswer::Yes},
      {[](HWND box) { PostMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0); }, SaveAnswer::No},
      {[](HWND box) { PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); },
       SaveAnswer::Cancel},
      {[](HWND box) { PostMessageW(FocusOf(box), WM_KEYDOWN, VK_RETURN, 0); }, SaveAnswer::Yes},
      {[](HWND box) { PostMessageW(FocusOf(box), WM_KEYDOWN, VK_ESCAPE, 0); }, SaveAnswer::Cancel},
      {[](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, SaveAnswer::Cancel},
  };
  int number = 0;
  for (const auto& [answer, expected] : cases) {
    Seen seen;
    EXPECT_EQ(Ask(answer, seen), expected) << "case " << number;
    EXPECT_EQ(seen.texts, (std::vector<std::string>{texts::kSaveQuestion, texts::kYes, texts::kNo,
                                                    texts::kCancel}));
    EXPECT_EQ(seen.defaultId, IDYES) << "Yes is the default";
    EXPECT_TRUE(seen.icon) << "the question icon";
    EXPECT_EQ(seen.owner, Main());
    ++number;
  }
}

}  // namespace
}  // namespace l5
