// The Windows plan editor dialog, worked through its controls from a second
// thread while the stand-in library's entry shows it, as the configurator
// calls it: a plan opened comes back into every control, and a plan typed
// there is written as `l5s plan` writes the same settings.
#include "bridge/editor_entry.h"
#include "conversion/cp1251.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/find_control.h"
#include "editor-win32/texts.h"
#include "planning/plan_writer.h"
#include "planning/settings_file.h"
#include "tests/editor-win32/density_checks.h"
#include "tests/support/test_support.h"
#include "tests/win32/find_window.h"
#include "tests/win32/window_text.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace l5 {
namespace {

constexpr std::chrono::seconds kDialogWait(15);

HWND FindEditor() {
  return test::FindShownWindow(L"#32770", stand_in::kEditorTitle, GetCurrentProcessId());
}

// A control of the dialog, or of its settings' pane and channel tabs.
HWND Control(HWND editor, int id) { return stand_in::FindControl(editor, id); }

std::string TextOf(HWND editor, int id) { return test::WindowText(Control(editor, id)); }

// The text of a combo box's chosen item.
std::string Chosen(HWND editor, int id) {
  const HWND box = Control(editor, id);
  const auto index = SendMessageW(box, CB_GETCURSEL, 0, 0);
  if (index < 0) return "(none)";
  std::wstring text(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, index, 0)) + 1,
                    L'\0');
  SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find(L'\0'));
  return Utf16ToUtf8(text);
}

// What the control tells its parent when the user picks or clicks.
void Notify(HWND editor, int id, WORD code) {
  const HWND control = Control(editor, id);
  SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(control));
}

void Choose(HWND editor, int id, int index) {
  SendMessageW(Control(editor, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Notify(editor, id, CBN_SELCHANGE);
}

void Click(HWND editor, int id) { SendMessageW(Control(editor, id), BM_CLICK, 0, 0); }

// A settings file's bytes as its text, for a failure to show what differs.
std::string Text(const test::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void Type(HWND editor, int id, const std::string& text) {
  SetWindowTextW(Control(editor, id), Utf8ToUtf16(text).c_str());
}

// Keys as a keyboard gives them to the dialog's thread: posted to the
// control that has the focus there, and run by the dialog's own message
// loop, which sees to Tab, Enter, Escape and Alt. A letter comes as the
// character the keyboard's layout makes of its key (a Russian layout's
// letters are no virtual keys of their own); a key with no letter comes
// down and up, and the loop makes its character, as for any key.
class Keyboard {
 public:
  explicit Keyboard(HWND editor)
      : editor_(editor), thread_(GetWindowThreadProcessId(editor, nullptr)) {
    settled_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    marker_ = RegisterWindowMessageW(L"l5-test-keys-settled");
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &Keyboard::Seen, nullptr, thread_);
    EXPECT_NE(hook_, nullptr) << "no hook on the dialog's thread";
  }
  ~Keyboard() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    CloseHandle(settled_);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  /// The control with the keyboard focus in the dialog's thread.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread_, &info);
    return info.hwndFocus;
  }
  /// The text, a character at a time.
  void Type(const std::string& text) {
    for (const wchar_t letter : Utf8ToUtf16(text)) Post(WM_CHAR, letter, 1);
  }
  void Press(WORD key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    Post(WM_KEYDOWN, key, 1 | (scan << 16));
    Post(WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
  }
  /// Alt with the key of this letter: the dialog's control it underlines.
  /// The letter as the label shows it: wine matches the other case of a
  /// Latin letter only.
  void Alt(wchar_t letter) { Post(WM_SYSCHAR, letter, 1 | (1u << 29)); }
  /// Waits until the dialog's thread has run what was posted to it, and
  /// then what it posted itself while at it (the character of a key).
  void Settle() {
    for (int round = 0; round < 2; ++round) {
      PostMessageW(editor_, marker_, 0, 0);
      ASSERT_EQ(WaitForSingleObject(settled_, 5000), WAIT_OBJECT_0) << "the dialog hangs";
    }
  }

 private:
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND to = Focus() != nullptr ? Focus() : editor_;
    ASSERT_TRUE(PostMessageW(to, message, wParam, lParam));
    Settle();
  }
  static LRESULT CALLBACK Seen(int code, WPARAM removed, LPARAM message) {
    const MSG& seen = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && seen.message == marker_) SetEvent(settled_);
    return CallNextHookEx(nullptr, code, removed, message);
  }

  HWND editor_;
  DWORD thread_;
  HHOOK hook_ = nullptr;
  static inline HANDLE settled_ = nullptr;
  static inline UINT marker_ = 0;
};

// What the place box shows and where its caret is.
struct PlaceBox {
  std::string text;
  DWORD selection;
  bool open;
};
PlaceBox PlaceBoxOf(HWND editor) {
  const HWND box = Control(editor, IDC_PLACE);
  return {test::WindowText(box), static_cast<DWORD>(SendMessageW(box, CB_GETEDITSEL, 0, 0)),
          SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0};
}

class PlanEditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    std::wstring library = Utf8ToUtf16(STAND_IN_EDITOR);
    std::replace(library.begin(), library.end(), L'/', L'\\');
    module_ = LoadLibraryW(library.c_str());
    ASSERT_NE(module_, nullptr);
    entry_ = reinterpret_cast<EditFlashFileEntry>(
        reinterpret_cast<void*>(GetProcAddress(module_, "EditFlashFile")));
    ASSERT_NE(entry_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Shows the editor on `flash` while `work` drives it; the path it hands
  // back.
  std::string Edit(const std::string& flash, const std::function<void(HWND)>& work) {
    bool shown = false;
    std::thread driving([&] {
      const HWND editor = test::WaitFor(FindEditor, kDialogWait);
      shown = editor != nullptr;
      if (editor == nullptr) return;
      work(editor);
      // Whatever work left open, the dialog ends.
      if (IsWindow(editor)) PostMessageW(editor, WM_COMMAND, IDCANCEL, 0);
    });
    std::string path = *Utf8ToCp1251(flash);
    const std::string returned = entry_(path.data());
    driving.join();
    EXPECT_TRUE(shown) << "the editor did not appear";
    return Cp1251ToUtf8(returned);
  }

  test::TempDir dir;
  HMODULE module_ = nullptr;
  EditFlashFileEntry entry_ = nullptr;
};

TEST_F(PlanEditorWindow, ChangePlanBringsEveryValueBackAndWritesTheSameFiles) {
  const std::string flash = dir / "murmansk.bin";
  planning::PlanSettings settings = planning::LoadSettings(SAME_PLANS_DIR "/murmansk.json");
  planning::WritePlan(flash, settings);
  const test::Bytes flashBefore = test::ReadBytes(flash);
  const test::Bytes settingsBefore = test::ReadBytes(planning::SettingsPathFor(flash));

  const std::string returned = Edit(flash, [&](HWND editor) {
    EXPECT_EQ(test::WindowText(editor), "Редактор плана переключений");
    Click(editor, IDC_EDIT_PLAN);
    EXPECT_EQ(TextOf(editor, IDC_PLACE), "Мурманск");
    EXPECT_EQ(TextOf(editor, IDC_LATITUDE), "68,97917°");
    EXPECT_EQ(TextOf(editor, IDC_LONGITUDE), "33,09251°");
    EXPECT_EQ(Chosen(editor, IDC_ZONE), "Europe/Moscow — UTC+3");
    EXPECT_EQ(TextOf(editor, IDC_YEAR), "2027");
    EXPECT_EQ(Chosen(editor, IDC_MODE), "от заката до восхода");
    EXPECT_EQ(TextOf(editor, IDC_ON_OFFSET), "10");
    EXPECT_EQ(TextOf(editor, IDC_OFF_OFFSET), "-10");
    EXPECT_EQ(SendMessageW(Control(editor, IDC_CUT_OFF), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The third channel, on its tab.
    TabCtrl_SetCurFocus(Control(editor, IDC_CHANNEL_TABS), 2);
    EXPECT_EQ(Chosen(editor, IDC_MODE), "по времени");
    EXPECT_EQ(TextOf(editor, IDC_FIXED_ON), "22:00");
    // Written again from what the controls hold, not left as it was.
    // (A failed removal fails the test, but the dialog is still closed.)
    EXPECT_EQ(std::remove(flash.c_str()), 0) << flash;
    EXPECT_EQ(std::remove(planning::SettingsPathFor(flash).c_str()), 0);
    Click(editor, IDC_WRITE_PLAN);
    PostMessageW(editor, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(returned, flash);
  EXPECT_EQ(test::ReadBytes(flash), flashBefore);
  EXPECT_EQ(Text(test::ReadBytes(planning::SettingsPathFor(flash))), Text(settingsBefore));
}

TEST_F(PlanEditorWindow, APlanTypedThereIsWrittenAsL5sWritesItsSettings) {
  const std::string flash = dir / "typed.bin";
  Edit(dir / "none.bin", [&](HWND editor) {
    Click(editor, IDC_NEW_PLAN);
    // A town by name: typed, offered, chosen.
    Type(editor, IDC_PLACE, "Мурманск");
    Notify(editor, IDC_PLACE, CBN_EDITCHANGE);
    ASSERT_GT(SendMessageW(Control(editor, IDC_PLACE), CB_GETCOUNT, 0, 0), 0);
    SendMessageW(Control(editor, IDC_PLACE), CB_SETCURSEL, 0, 0);
    Notify(editor, IDC_PLACE, CBN_SELENDOK);
    EXPECT_EQ(Chosen(editor, IDC_ZONE), "Europe/Moscow — UTC+3");
    Type(editor, IDC_YEAR, "2030");
    // Channel 1 from dusk to dawn with a night cut-off.
    Choose(editor, IDC_MODE, 1);
    Click(editor, IDC_CUT_OFF);
    Type(editor, IDC_FLASH_PATH, flash);
    Click(editor, IDC_WRITE_PLAN);
    PostMessageW(editor, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(test::Exists(flash));
  const planning::PlanSettings written = planning::LoadSettings(planning::SettingsPathFor(flash));
  EXPECT_EQ(written.year, 2030);
  EXPECT_EQ(written.place.rfind("Мурманск", 0), 0u) << written.place;
  EXPECT_EQ(written.zone.name, "Europe/Moscow");
  EXPECT_EQ(written.channels[0].mode, planning::ChannelMode::DuskToDawn);
  EXPECT_TRUE(written.channels[0].cutOff.has_value());
  // As l5s plan writes the same settings.
  const std::string again = dir / "again.bin";
  planning::WritePlan(again, written);
  EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(flash));
  EXPECT_EQ(Text(test::ReadBytes(planning::SettingsPathFor(again))),
            Text(test::ReadBytes(planning::SettingsPathFor(flash))));
}

// The list is only a few rows high: a horizontal scroll bar would cover
// them, so its columns fit its width, its vertical scroll bar included.
TEST_F(PlanEditorWindow, TheExceptionsListShowsItsRowsWithoutASidewaysScrollBar) {
  const std::string flash = dir / "exceptions.bin";
  planning::PlanSettings settings = planning::LoadSettings(SAME_PLANS_DIR "/murmansk.json");
  for (int month = 1; month <= 4; ++month) {
    settings.channels[0].exceptions.push_back({{2027, month, 1}, {2027, month, 2}, month % 2 == 0});
  }
  planning::WritePlan(flash, settings);
  Edit(flash, [&](HWND editor) {
    Click(editor, IDC_EDIT_PLAN);
    const HWND list = Control(editor, IDC_EXCEPTIONS);
    EXPECT_EQ(ListView_GetItemCount(list), 4);
    RECT inside{};
    GetClientRect(list, &inside);
    int columns = 0;
    for (int c = 0; c < 3; ++c) columns += ListView_GetColumnWidth(list, c);
    EXPECT_LE(columns, inside.right) << "the columns are wider than the list";
    EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL, 0) << "a horizontal scroll bar";
    EXPECT_GE(ListView_GetCountPerPage(list), 1) << "no row is seen whole";
  });
}

// At 100 % here, and at 125 and 150 % where scripts/windows-tests runs it
// again at 120 and 144 DPI: the dialog's font, the lists' columns, the time
// and date pickers and the picture's margins follow the density the
// editor's process is told, so that no text is cut and the picture's
// margins keep their proportions to its texts.
TEST_F(PlanEditorWindow, ItsFontsListsPickersAndPictureFollowTheDensity) {
  const std::string flash = dir / "density.bin";
  planning::PlanSettings settings = planning::LoadSettings(SAME_PLANS_DIR "/murmansk.json");
  settings.holidays.russia = true;
  settings.channels[0].exceptions.push_back({{2027, 12, 30}, {2027, 12, 31}, true});
  planning::WritePlan(flash, settings);
  Edit(flash, [&](HWND editor) {
    Click(editor, IDC_EDIT_PLAN);
    test::ExpectSizesFollowTheDensity(editor);
  });
}

// Typed as a user types, through the keyboard: what each key does in the
// place box while the towns it finds drop down. The plan is written first,
// so that a failure closes the dialog with no question.
class PlanEditorWindowKeys : public PlanEditorWindow {
 protected:
  void NewPlanWritten(HWND editor, const std::string& flash) {
    Click(editor, IDC_NEW_PLAN);
    Type(editor, IDC_FLASH_PATH, flash);  // a path is pasted rather than typed
    Click(editor, IDC_WRITE_PLAN);
  }
};

TEST_F(PlanEditorWindowKeys, ATownTypedKeyByKeyIsTakenByEnter) {
  const std::string flash = dir / "typed.bin";
  Edit(dir / "none.bin", [&](HWND editor) {
    NewPlanWritten(editor, flash);
    Keyboard keys(editor);
    keys.Alt(L'М');  // "&Место"
    ASSERT_EQ(GetParent(keys.Focus()), Control(editor, IDC_PLACE)) << "Alt+М misses the box";
    const std::wstring town = L"Санкт-Петербург";
    for (std::size_t typed = 1; typed <= town.size(); ++typed) {
      keys.Type(Utf16ToUtf8(town.substr(typed - 1, 1)));
      const PlaceBox box = PlaceBoxOf(editor);
      ASSERT_EQ(box.text, Utf16ToUtf8(town.substr(0, typed))) << "after key " << typed;
      EXPECT_EQ(box.selection, static_cast<DWORD>(MAKELONG(typed, typed)))
          << "the caret after key " << typed;
      EXPECT_TRUE(box.open) << "no towns offered after key " << typed;
    }
    keys.Press(VK_RETURN);
    EXPECT_FALSE(PlaceBoxOf(editor).open);
    EXPECT_EQ(TextOf(editor, IDC_PLACE), "Санкт-Петербург, Санкт-Петербург, Россия");
    EXPECT_EQ(Chosen(editor, IDC_ZONE), "Europe/Moscow — UTC+3");
    Click(editor, IDC_WRITE_PLAN);
    PostMessageW(editor, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(test::Exists(flash));
  const planning::PlanSettings written = planning::LoadSettings(planning::SettingsPathFor(flash));
  EXPECT_EQ(written.place.rfind("Санкт-Петербург", 0), 0u) << written.place;
  EXPECT_NEAR(written.latitude, 59.94, 0.01);
  EXPECT_NEAR(written.longitude, 30.31, 0.01);
  EXPECT_EQ(written.zone.name, "Europe/Moscow");
}

TEST_F(PlanEditorWindowKeys, EscapeClosesTheTownsKeepingTheTextAndAClickPicksOne) {
  const std::string flash = dir / "clicked.bin";
  Edit(dir / "none.bin", [&](HWND editor) {
    NewPlanWritten(editor, flash);
    Keyboard keys(editor);
    keys.Alt(L'М');
    keys.Type("Мурм");
    ASSERT_TRUE(PlaceBoxOf(editor).open);
    keys.Press(VK_ESCAPE);
    const PlaceBox closed = PlaceBoxOf(editor);
    EXPECT_FALSE(closed.open);
    EXPECT_EQ(closed.text, "Мурм");
    EXPECT_EQ(closed.selection, static_cast<DWORD>(MAKELONG(4, 4)));
    ASSERT_TRUE(IsWindowVisible(editor)) << "Escape closed the dialog";

    // Typed on, the towns drop down again; a click on one takes it.
    keys.Type("а");
    ASSERT_TRUE(PlaceBoxOf(editor).open);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(Control(editor, IDC_PLACE), &info);
    RECT item{};
    ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)),
              LB_ERR);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    keys.Settle();
    EXPECT_FALSE(PlaceBoxOf(editor).open);
    EXPECT_EQ(TextOf(editor, IDC_PLACE).rfind("Мурманск", 0), 0u) << TextOf(editor, IDC_PLACE);
    EXPECT_EQ(Chosen(editor, IDC_ZONE), "Europe/Moscow — UTC+3");
    Click(editor, IDC_WRITE_PLAN);
  });
  const planning::PlanSettings written = planning::LoadSettings(planning::SettingsPathFor(flash));
  EXPECT_EQ(written.place.rfind("Мурманск", 0), 0u) << written.place;
}

}  // namespace
}  // namespace l5
