// The behaviour tests' driver for the Windows plan editor dialog: the real
// dialog of lumsked.rc, made without a loop of its own, worked as a user
// works it: the place box, the latitude and the weekday checks by keys
// posted to the control with the focus (Alt and a label's letter, Tab,
// Enter, Escape, Space), and a town picked by a click on the list; the rest
// through the controls' own messages (a chosen item, a button clicked).
// This thread's messages are run after each step as a dialog's loop runs
// them, keys included.
#include "editing/choice_words.h"
#include "editing/night_rule_texts.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/plan_editor_window.h"
#include "tests/editing/editor_driver.h"
#include "tests/win32/window_text.h"
#include "win32/wide.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <thread>

namespace l5::test {
namespace {

using win32::Narrow;
using win32::Widen;

// Runs this thread's messages as a modeless dialog's loop does: the
// dialog's keys (Tab, Enter, Escape, Alt) first to the dialog.
void Pump(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (dialog != nullptr && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The items of a combo box or a list box, asked with that control's messages.
std::vector<std::string> Items(HWND box, UINT getCount, UINT getLength, UINT getText) {
  std::vector<std::string> items;
  const auto count = SendMessageW(box, getCount, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(box, getLength, i, 0)) + 1, L'\0');
    SendMessageW(box, getText, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find(L'\0'));
    items.push_back(Narrow(text));
  }
  return items;
}

// A combo box's items.
std::vector<std::string> Items(HWND box) {
  return Items(box, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

class Win32EditorDriver : public EditorDriver {
 public:
  explicit Win32EditorDriver(FakeEditorDialogs& dialogs) : window_("", &dialogs) {
    window_.SetToday({2027, 6, 15});
    window_.Show(nullptr);
    Pump();
  }
  ~Win32EditorDriver() override {
    // Shift, held for a selection, is let go with the dialog.
    SetKey(VK_SHIFT, false);
  }

  editing::PlanEditor& Editor() override { return window_.Editor(); }
  void SetToday(const planning::PlanDate& today) override { window_.SetToday(today); }
  void TypeFlashPath(const std::string& path) override { SetText(IDC_FLASH_PATH, path); }
  std::string FlashPath() override { return Text(IDC_FLASH_PATH); }

  void ClickNewPlan() override { Click(IDC_NEW_PLAN); }
  void ClickEditPlan() override { Click(IDC_EDIT_PLAN); }
  void ClickWritePlan() override { Click(IDC_WRITE_PLAN); }
  bool ClickOk() override { return Close(IDOK); }
  bool ClickCancel() override { return Close(IDCANCEL); }

  void SetYear(int year) override { SetText(IDC_YEAR, std::to_string(year)); }
  void TypeLatitude(const std::string& text) override {
    // Alt+Ш goes to the box with all its text selected, for the keys to
    // type over.
    Alt(L'Ш');
    if (text.empty()) Press(VK_BACK);
    Type(text);
  }
  void TypeOnOffset(int channel, const std::string& text) override {
    // The box with the focus and its text selected, as a click and a
    // double click leave it, for the keys to type over.
    ChooseTab(channel);
    const HWND box = window_.Control(IDC_ON_OFFSET);
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    Pump();
    if (text.empty()) Press(VK_BACK);
    Type(text);
  }
  void SetMode(int channel, planning::ChannelMode mode) override {
    ChooseTab(channel);
    ChooseWords(IDC_MODE, editing::WordsOf(editing::kModeWords, mode));
  }
  void ChooseDepression(int channel, editing::DepressionChoice choice) override {
    ChooseTab(channel);
    ChooseWords(IDC_DEPRESSION, editing::WordsOf(editing::kDepressionWords, choice));
  }
  void AddException(int channel, const planning::PlanDate& from,
                    const planning::PlanDate& to) override {
    ChooseTab(channel);
    Click(IDC_ADD_EXCEPTION);
    SetDate(IDC_EXCEPTION_FROM, from);
    SetDate(IDC_EXCEPTION_TO, to);
  }
  void ChooseZone(const std::string& name) override {
    const auto& zones = window_.Editor().Zones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
      if (zones[i].name == name) Choose(IDC_ZONE, static_cast<int>(i));
    }
  }
  void ChooseRule(planning::DaylightSaving rule) override {
    ChooseWords(IDC_RULE, editing::WordsOf(editing::kRuleWords, rule));
  }
  void TypePlace(const std::string& text) override {
    // Over what the box holds: End, then Shift+Home selects it all.
    FocusPlace();
    Press(VK_END);
    SetKey(VK_SHIFT, true);
    Press(VK_HOME);
    SetKey(VK_SHIFT, false);
    if (text.empty()) Press(VK_BACK);
    Type(text);
  }
  void PickPlace(const std::string& label) override {
    const HWND place = window_.Control(IDC_PLACE);
    const auto index = SendMessageW(place, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(Widen(label).c_str()));
    if (index < 0) return;  // not offered: nothing to pick
    FocusPlace();
    if (SendMessageW(place, CB_GETDROPPEDSTATE, 0, 0) == 0) Press(VK_F4);
    // Scrolled to the town, and a click on it.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(place, &info);
    SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    Pump();
  }
  void EnterPlace() override {
    FocusPlace();
    // Escape closes the list the typing opened; Enter then goes to the
    // dialog.
    if (SendMessageW(window_.Control(IDC_PLACE), CB_GETDROPPEDSTATE, 0, 0) != 0) {
      Press(VK_ESCAPE);
    }
    Press(VK_RETURN);
  }
  void LeavePlace() override {
    FocusPlace();
    Press(VK_TAB);
  }
  void TickCutOff(int channel, bool on) override {
    ChooseTab(channel);
    Tick(IDC_CUT_OFF, on);
  }
  void TickCutOffNight(int channel, int dayOfWeek, bool on) override {
    ChooseTab(channel);
    Tick(IDC_CUT_OFF_NIGHT_1 + Position(dayOfWeek), on);
  }
  void TickWorkingDay(int channel, int dayOfWeek, bool on) override {
    ChooseTab(channel);
    Tick(IDC_WORK_DAY_1 + Position(dayOfWeek), on);
  }
  void TickWorksOnHolidays(int channel, bool on) override {
    ChooseTab(channel);
    Tick(IDC_WORKS_ON_HOLIDAYS, on);
  }
  void TickRussianHolidays(bool on) override { Tick(IDC_RUSSIAN_HOLIDAYS, on); }
  void AddHoliday(const std::string& typed) override {
    SetText(IDC_HOLIDAY_DATE, typed);
    Click(IDC_ADD_HOLIDAY);
  }
  void RemoveHoliday(int index) override {
    SendMessageW(window_.Control(IDC_HOLIDAYS), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(IDC_HOLIDAYS, LBN_SELCHANGE);
    Click(IDC_REMOVE_HOLIDAY);
  }
  void Pause() override {
    // The dialog's timer fires once the typing pauses.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window_.Editor().RebuildPending() && std::chrono::steady_clock::now() < until) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string Status() override { return Text(IDC_STATUS); }
  bool SettingsOpen() override { return IsWindowEnabled(window_.Control(IDC_LATITUDE)) != FALSE; }
  std::string YearNote() override { return Text(IDC_YEAR_NOTE); }
  std::string ClockChanges() override { return Text(IDC_CLOCK_CHANGES); }
  std::string PlaceText() override { return Text(IDC_PLACE); }
  std::vector<std::string> PlaceOffers() override { return Items(window_.Control(IDC_PLACE)); }
  std::vector<std::string> ZoneItems() override { return Items(window_.Control(IDC_ZONE)); }
  std::string ZoneChosen() override {
    const HWND zone = window_.Control(IDC_ZONE);
    const auto index = SendMessageW(zone, CB_GETCURSEL, 0, 0);
    const std::vector<std::string> items = Items(zone);
    return index >= 0 && static_cast<std::size_t>(index) < items.size()
               ? items[static_cast<std::size_t>(index)]
               : std::string();
  }
  std::string UtcOffsetText() override { return Text(IDC_UTC_OFFSET); }
  std::string OnOffsetText(int channel) override {
    ChooseTab(channel);
    return Text(IDC_ON_OFFSET);
  }
  planning::Weekdays CutOffNightsTicked(int channel) override {
    return TickedDays(channel, IDC_CUT_OFF_NIGHT_1);
  }
  planning::Weekdays WorkingDaysTicked(int channel) override {
    return TickedDays(channel, IDC_WORK_DAY_1);
  }
  bool WorksOnHolidaysTicked(int channel) override {
    ChooseTab(channel);
    return Ticked(IDC_WORKS_ON_HOLIDAYS);
  }
  bool RussianHolidaysTicked() override { return Ticked(IDC_RUSSIAN_HOLIDAYS); }
  std::vector<std::string> HolidayItems() override {
    return Items(window_.Control(IDC_HOLIDAYS), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
  }
  std::string DayDate(int day) override {
    // The table asks the dialog for the text, as it does to show it.
    wchar_t text[128] = {};
    ListView_GetItemText(window_.Control(IDC_DAYS), day, 1, text, 128);
    return Narrow(text);
  }
  bool PlanShownIsCurrent() override { return IsWindowEnabled(window_.Control(IDC_DAYS)) != FALSE; }
  editing::ChannelApplies ControlsOpen(int channel) override {
    ChooseTab(channel);
    editing::ChannelApplies open;
    auto group = [&](std::initializer_list<int> ids) {
      int on = 0;
      for (const int id : ids) on += IsWindowEnabled(window_.Control(id)) ? 1 : 0;
      if (on != 0 && on != static_cast<int>(ids.size())) {
        ADD_FAILURE() << "partly open: control " << *ids.begin();
      }
      return on == static_cast<int>(ids.size());
    };
    open.mode = group({IDC_MODE});
    open.dusk = group({IDC_ON_OFFSET, IDC_OFF_OFFSET, IDC_DEPRESSION});
    open.depressionValue = group({IDC_DEPRESSION_VALUE});
    open.fixedTimes = group({IDC_FIXED_ON, IDC_FIXED_OFF});
    open.cutOff = group({IDC_CUT_OFF});
    open.cutOffTimes = group({IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO});
    open.cutOffNights =
        group({IDC_CUT_OFF_NIGHT_1, IDC_CUT_OFF_NIGHT_2, IDC_CUT_OFF_NIGHT_3, IDC_CUT_OFF_NIGHT_4,
               IDC_CUT_OFF_NIGHT_5, IDC_CUT_OFF_NIGHT_6, IDC_CUT_OFF_NIGHT_7});
    open.workingDays = group({IDC_WORK_DAY_1, IDC_WORK_DAY_2, IDC_WORK_DAY_3, IDC_WORK_DAY_4,
                              IDC_WORK_DAY_5, IDC_WORK_DAY_6, IDC_WORK_DAY_7});
    open.worksOnHolidays = group({IDC_WORKS_ON_HOLIDAYS});
    open.exceptions = group({IDC_EXCEPTIONS, IDC_ADD_EXCEPTION, IDC_REMOVE_EXCEPTION});
    const HWND depression = window_.Control(IDC_DEPRESSION);
    const auto index = SendMessageW(depression, CB_GETCURSEL, 0, 0);
    const std::vector<std::string> items = Items(depression);
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
      for (const auto& item : editing::kDepressionWords) {
        if (item.words == items[static_cast<std::size_t>(index)]) open.depression = item.value;
      }
    }
    return open;
  }

 private:
  std::string Text(int id) { return test::WindowText(window_.Control(id)); }

  // A text as the user leaves it in a box: the box tells its parent.
  void SetText(int id, const std::string& text) {
    SetWindowTextW(window_.Control(id), Widen(text).c_str());
    Pump();
  }

  void Notify(int id, WORD code) {
    const HWND control = window_.Control(id);
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(control));
  }

  // A click reaches a button only while it is open, as for a user.
  void Click(int id) {
    const HWND button = window_.Control(id);
    if (IsWindowEnabled(button)) {
      SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
    Pump();
  }

  // A check ticked or cleared with Space, where the focus is put on it:
  // only while it is open, and only when it would change.
  void Tick(int id, bool on) {
    const HWND check = window_.Control(id);
    if (!IsWindowEnabled(check) || Ticked(id) == on) return;
    SetFocus(check);
    Press(VK_SPACE);
  }
  bool Ticked(int id) {
    return SendMessageW(window_.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The place of a weekday's check, Monday first.
  static int Position(int dayOfWeek) { return (dayOfWeek + 6) % 7; }
  planning::Weekdays TickedDays(int channel, int first) {
    ChooseTab(channel);
    planning::Weekdays set = 0;
    for (int day = 0; day < 7; ++day) {
      if (Ticked(first + Position(day))) set |= planning::WeekdayBit(day);
    }
    return set;
  }

  // Whether this click ended the dialog.
  bool Close(int id) {
    const int ends = window_.Ends();
    SendMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Pump();
    return window_.Ends() > ends;
  }

  void Choose(int id, int index) {
    SendMessageW(window_.Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(id, CBN_SELCHANGE);
    Pump();
  }

  // Chooses the list's item shown in these words, as a user finds it.
  void ChooseWords(int id, std::string_view words) {
    const auto index =
        SendMessageW(window_.Control(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(Widen(std::string(words)).c_str()));
    if (index >= 0) Choose(id, static_cast<int>(index));
  }

  void ChooseTab(int channel) {
    TabCtrl_SetCurFocus(window_.Control(IDC_CHANNEL_TABS), channel);
    Pump();
  }

  // A date picked: the picker tells its parent.
  void SetDate(int id, const planning::PlanDate& date) {
    const HWND picker = window_.Control(id);
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = picker;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(id);
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    change.st.wYear = static_cast<WORD>(date.year);
    change.st.wMonth = static_cast<WORD>(date.month);
    change.st.wDay = static_cast<WORD>(date.day);
    DateTime_SetSystemtime(picker, GDT_VALID, &change.st);
    SendMessageW(GetParent(picker), WM_NOTIFY, static_cast<WPARAM>(id),
                 reinterpret_cast<LPARAM>(&change));
    Pump();
  }

  // Alt+М, unless the box has the focus already (its text is left as it
  // is then, not selected again).
  void FocusPlace() {
    const HWND focus = GetFocus();
    if (focus == nullptr || GetParent(focus) != window_.Control(IDC_PLACE)) Alt(L'М');
  }

  // Keys as the keyboard posts them to the control with the focus (to the
  // dialog when none has it). A letter comes as the character the layout
  // makes of its key (a Russian layout's letters have no virtual keys of
  // their own); another key comes down and up, and the loop makes its
  // character.
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND focus = GetFocus();
    PostMessageW(focus != nullptr ? focus : window_.Handle(), message, wParam, lParam);
    Pump();
  }
  void Type(const std::string& text) {
    for (const wchar_t letter : Widen(text)) Post(WM_CHAR, letter, 1);
  }
  void Press(WORD key) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    Post(WM_KEYDOWN, key, 1 | scan);
    Post(WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
  }
  // Alt with the key of a label's underlined letter, as the label shows it:
  // wine matches the other case of a Latin letter only.
  void Alt(wchar_t letter) { Post(WM_SYSCHAR, letter, 1 | (LPARAM{1} << 29)); }
  // A key held (Shift) as the controls ask the keyboard's state.
  static void SetKey(BYTE key, bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  void Pump() { test::Pump(window_.Handle()); }

  stand_in::PlanEditorWindow window_;
};

}  // namespace

std::unique_ptr<EditorDriver> MakeEditorDriver(FakeEditorDialogs& dialogs) {
  return std::make_unique<Win32EditorDriver>(dialogs);
}

}  // namespace l5::test
