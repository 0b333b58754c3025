#include "editor-win32/plan_editor_window.h"

#include "editing/day_rows.h"
#include "editing/night_rule_texts.h"
#include "editing/number_fields.h"
#include "editor-win32/editor_ids.h"
#include "editor-win32/flash_picker.h"
#include "editor-win32/png_export.h"
#include "editor-win32/texts.h"
#include "editor-win32/year_picture_control.h"
#include "win32/wide.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace l5::stand_in {
namespace {

using editing::NumberField;
using planning::ChannelMode;
using planning::DaylightSaving;
using planning::PlanSettings;
using win32::Narrow;
using win32::Widen;

constexpr UINT_PTR kRebuildTimer = 1;
constexpr UINT kRebuildDelayMs = 200;

// The number boxes and what each stands for; a channel's boxes show the
// channel of the chosen tab.
struct NumberBox {
  int id;
  NumberField field;
  bool ofChannel;
};
constexpr NumberBox kNumberBoxes[] = {
    {IDC_LATITUDE, NumberField::Latitude, false},
    {IDC_LONGITUDE, NumberField::Longitude, false},
    {IDC_UTC_OFFSET, NumberField::UtcOffset, false},
    {IDC_ON_OFFSET, NumberField::OnOffset, true},
    {IDC_OFF_OFFSET, NumberField::OffOffset, true},
    {IDC_DEPRESSION_VALUE, NumberField::Depression, true},
};

const NumberBox* BoxOf(int id) {
  for (const NumberBox& box : kNumberBoxes) {
    if (box.id == id) return &box;
  }
  return nullptr;
}

std::u32string CodePoints(const std::wstring& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    points.push_back(c);
  }
  return points;
}

SYSTEMTIME TimeOfMinute(int minute) {
  minute = std::clamp(minute, 0, 24 * 60 - 1);
  SYSTEMTIME time{};
  GetLocalTime(&time);  // a valid date; only the time of day is shown
  time.wHour = static_cast<WORD>(minute / 60);
  time.wMinute = static_cast<WORD>(minute % 60);
  time.wSecond = 0;
  time.wMilliseconds = 0;
  return time;
}

int MinuteOf(HWND picker) {
  SYSTEMTIME time{};
  if (DateTime_GetSystemtime(picker, &time) != GDT_VALID) return 0;
  return time.wHour * 60 + time.wMinute;
}

void AddColumn(HWND list, int index, const std::wstring& title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<wchar_t*>(title.c_str());
  column.cx = width;
  column.iSubItem = index;
  ListView_InsertColumn(list, index, &column);
}

void AddTab(HWND tabs, int index, const wchar_t* title) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(title);
  TabCtrl_InsertItem(tabs, index, &item);
}

void AddChoice(HWND combo, const wchar_t* text) {
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// The weekdays' checks, Monday first.
constexpr int kNightChecks[] = {IDC_CUT_OFF_NIGHT_1, IDC_CUT_OFF_NIGHT_2, IDC_CUT_OFF_NIGHT_3,
                                IDC_CUT_OFF_NIGHT_4, IDC_CUT_OFF_NIGHT_5, IDC_CUT_OFF_NIGHT_6,
                                IDC_CUT_OFF_NIGHT_7};
constexpr int kDayChecks[] = {IDC_WORK_DAY_1, IDC_WORK_DAY_2, IDC_WORK_DAY_3, IDC_WORK_DAY_4,
                              IDC_WORK_DAY_5, IDC_WORK_DAY_6, IDC_WORK_DAY_7};

bool Ticked(HWND check) { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Tick(HWND check, bool on) {
  SendMessageW(check, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The controls of a channel, shown for the tab chosen.
constexpr int kChannelControls[] = {IDC_MODE,       IDC_DUSK,          IDC_ON_OFFSET,
                                    IDC_OFF_OFFSET, IDC_DEPRESSION,    IDC_DEPRESSION_VALUE,
                                    IDC_FIXED,      IDC_FIXED_ON,      IDC_FIXED_OFF,
                                    IDC_CUT_OFF,    IDC_CUT_OFF_FROM,  IDC_CUT_OFF_TO,
                                    IDC_EXCEPTIONS, IDC_ADD_EXCEPTION, IDC_REMOVE_EXCEPTION};

// The controls open only while a plan is being edited.
constexpr int kPlanControls[] = {
    IDC_WRITE_PLAN, IDC_EXPORT,       IDC_PLACE,        IDC_LATITUDE,
    IDC_LONGITUDE,  IDC_ZONE,         IDC_UTC_OFFSET,   IDC_YEAR,
    IDC_YEAR_SPIN,  IDC_RULE,         IDC_CHANNEL_TABS, IDC_RUSSIAN_HOLIDAYS,
    IDC_HOLIDAYS,   IDC_HOLIDAY_DATE, IDC_ADD_HOLIDAY,  IDC_REMOVE_HOLIDAY};

}  // namespace

PlanEditorWindow::PlanEditorWindow(std::string flashPath, editing::EditorDialogs* dialogs)
    : flashPath_(std::move(flashPath)),
      editor_(*this, dialogs != nullptr ? *dialogs : static_cast<editing::EditorDialogs&>(*this)) {
  On(WM_INITDIALOG, [this](WPARAM, LPARAM) {
    Initialise();
    return LRESULT{TRUE};
  });
  // The status line in red for a problem and in amber for changes not yet
  // written, as in the Linux editor.
  On(WM_CTLCOLORSTATIC, [this](WPARAM wParam, LPARAM lParam) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    if (reinterpret_cast<HWND>(lParam) == Control(IDC_STATUS)) {
      SetTextColor(dc, tone_ == editing::StatusTone::Problem     ? RGB(0xb0, 0x00, 0x20)
                       : tone_ == editing::StatusTone::Unwritten ? RGB(0xa0, 0x5a, 0x00)
                                                                 : GetSysColor(COLOR_BTNTEXT));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  });
  On(WM_TIMER, [this](WPARAM timer, LPARAM) {
    if (timer == kRebuildTimer) {
      KillTimer(Handle(), kRebuildTimer);
      editor_.Guarded([this] { editor_.RebuildNow(); });
    }
    return LRESULT{0};
  });
  HandleControls();
}

namespace {

void InitialiseControls() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                     ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

}  // namespace

std::optional<std::string> PlanEditorWindow::Run(HWND owner) {
  const HINSTANCE module = OwnModule();
  InitialiseControls();
  YearPictureControl::Register(module);
  const INT_PTR result = RunModal(module, IDD_PLAN_EDITOR, owner);
  // The library may be unloaded after this call: its class must not stay.
  YearPictureControl::Unregister(module);
  if (result != IDOK) return std::nullopt;
  return flashPath_;
}

void PlanEditorWindow::Show(HWND owner) {
  const HINSTANCE module = OwnModule();
  InitialiseControls();
  YearPictureControl::Register(module);
  CreateModeless(module, IDD_PLAN_EDITOR, owner);
  ShowWindow(Handle(), SW_SHOW);
}

void PlanEditorWindow::Initialise() {
  SetWindowTextW(Handle(), kEditorTitle);
  SetText(IDC_FLASH_PATH, flashPath_);
  for (const wchar_t* mode : {L"выключен", L"от заката до восхода", L"по времени"}) {
    AddChoice(Control(IDC_MODE), mode);
  }
  for (const wchar_t* depression :
       {L"стандартное, 0,833°", L"гражданские сумерки, 6°", L"другое"}) {
    AddChoice(Control(IDC_DEPRESSION), depression);
  }
  AddChoice(Control(IDC_RULE), L"нет");
  AddChoice(Control(IDC_RULE), L"европейское (конец марта — конец октября)");
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF, IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) {
    DateTime_SetFormat(Control(id), L"HH':'mm");
  }
  SendMessageW(Control(IDC_YEAR_SPIN), UDM_SETRANGE32, 1901, 2099);
  for (int c = 0; c < kChannels; ++c) {
    static const wchar_t* const kTitles[] = {L"Канал &1", L"Канал &2", L"Канал &3"};
    AddTab(Control(IDC_CHANNEL_TABS), c, kTitles[c]);
  }
  AddTab(Control(IDC_VIEW_TABS), 0, L"Рисунок год&а");
  AddTab(Control(IDC_VIEW_TABS), 1, L"&Таблица по дням");
  AdoptChannelControls();
  const HWND days = Control(IDC_DAYS);
  ListView_SetExtendedListViewStyle(days, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT place{};
  GetClientRect(days, &place);
  // The date as wide as a holiday's takes in the list's own font.
  const int dateWidth = ListView_GetStringWidth(days, L"00.00.0000, праздник") + 16;
  const int width = (place.right - 45 - dateWidth - GetSystemMetrics(SM_CXVSCROLL) - 4) / kChannels;
  AddColumn(days, 0, L"День", 45);
  AddColumn(days, 1, Widen(editing::DayColumnTitle(editing::kDateColumn)), dateWidth);
  for (int c = 0; c < kChannels; ++c) {
    AddColumn(days, 2 + c, Widen(editing::DayColumnTitle(editing::kFirstChannelColumn + c)), width);
  }
  const HWND exceptions = Control(IDC_EXCEPTIONS);
  ListView_SetExtendedListViewStyle(exceptions, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  // The columns fit the list's width even with its vertical scroll bar: a
  // horizontal one would take the little height the list has for its rows.
  GetClientRect(exceptions, &place);
  const int dateColumn = ListView_GetStringWidth(exceptions, L"00.00.0000") + 16;
  const int checkWidth = GetSystemMetrics(SM_CXSMICON) + 4;
  AddColumn(exceptions, 0, L"С", checkWidth + dateColumn);
  AddColumn(exceptions, 1, L"По", dateColumn);
  AddColumn(exceptions, 2, L"Весь день: включён/выключен",
            place.right - checkWidth - 2 * dateColumn - GetSystemMetrics(SM_CXVSCROLL));
  ShowView(0);
  editor_.Start();
}

void PlanEditorWindow::HandleControls() {
  OnCommand(IDC_PICK, [this](int) {
    editor_.Guarded([this] {
      if (auto chosen = PickFlashFile(Handle(), Text(IDC_FLASH_PATH))) {
        if (PathFitsHost(Handle(), *chosen))
          SetWindowTextW(Control(IDC_FLASH_PATH), chosen->c_str());
      }
    });
  });
  OnCommand(IDC_NEW_PLAN, [this](int) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    editor_.NewPlan(today_.value_or(planning::PlanDate{now.wYear, now.wMonth, now.wDay}));
  });
  OnCommand(IDC_EDIT_PLAN, [this](int) { editor_.EditPlan(); });
  OnCommand(IDC_WRITE_PLAN, [this](int) { editor_.Write(); });
  OnCommand(IDC_EXPORT, [this](int) { ShowExportMenu(); });
  OnCommand(IDOK, [this](int) {
    // Enter in the place box takes the first town found, as it does in the
    // Linux editor, rather than closing the dialog.
    const HWND focus = GetFocus();
    if (focus != nullptr && GetParent(focus) == Control(IDC_PLACE)) {
      editor_.PlaceEntered(Narrow(Text(IDC_PLACE)));
      return;
    }
    if (editor_.MayAccept()) {
      flashPath_ = Narrow(Text(IDC_FLASH_PATH));
      End(IDOK);
    }
  });
  OnCommand(IDCANCEL, [this](int) {
    if (editor_.MayReject()) End(IDCANCEL);
  });
  for (const NumberBox& box : kNumberBoxes) {
    OnCommand(box.id, [this, id = box.id](int code) {
      if (code == EN_CHANGE && !showing_) NumberEdited(id);
    });
  }
  OnCommand(IDC_YEAR, [this](int code) {
    if (code != EN_CHANGE || showing_) return;
    BOOL ok = FALSE;
    const int year = static_cast<int>(GetDlgItemInt(Handle(), IDC_YEAR, &ok, FALSE));
    if (ok) editor_.Change([year](PlanSettings& s) { s.year = year; });
  });
  OnCommand(IDC_ZONE, [this](int code) {
    if (code != CBN_SELCHANGE || showing_) return;
    const auto index = SendMessageW(Control(IDC_ZONE), CB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<std::size_t>(index) < editor_.Zones().size()) {
      editor_.ChooseZone(editor_.Zones()[static_cast<std::size_t>(index)].name);
    }
  });
  OnCommand(IDC_RULE, [this](int code) {
    if (code != CBN_SELCHANGE || showing_) return;
    const auto index = SendMessageW(Control(IDC_RULE), CB_GETCURSEL, 0, 0);
    if (index >= 0) {
      editor_.ChooseDaylightSaving(index == 1 ? DaylightSaving::European : DaylightSaving::None);
    }
  });
  OnCommand(IDC_PLACE, [this](int code) {
    if (showing_) return;
    if (code == CBN_EDITCHANGE) {
      editor_.OfferPlaces(Narrow(Text(IDC_PLACE)));
    } else if (code == CBN_SELENDOK) {
      const auto index = SendMessageW(Control(IDC_PLACE), CB_GETCURSEL, 0, 0);
      if (index < 0) return;
      std::wstring label(
          static_cast<std::size_t>(SendMessageW(Control(IDC_PLACE), CB_GETLBTEXTLEN, index, 0)) + 1,
          L'\0');
      SendMessageW(Control(IDC_PLACE), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(label.data()));
      label.resize(label.find(L'\0'));
      editor_.PickOffer(Narrow(label));
    } else if (code == CBN_KILLFOCUS) {
      editor_.PlaceLeft(Narrow(Text(IDC_PLACE)));
    }
  });
  OnCommand(IDC_MODE, [this](int code) {
    if (code != CBN_SELCHANGE || showing_) return;
    const auto mode = static_cast<ChannelMode>(SendMessageW(Control(IDC_MODE), CB_GETCURSEL, 0, 0));
    editor_.Change([c = channel_, mode](PlanSettings& s) { s.channels[c].mode = mode; });
  });
  OnCommand(IDC_DEPRESSION, [this](int code) {
    if (code != CBN_SELCHANGE || showing_) return;
    const auto choice = static_cast<editing::DepressionChoice>(
        SendMessageW(Control(IDC_DEPRESSION), CB_GETCURSEL, 0, 0));
    editor_.ChooseDepression(channel_, choice, editor_.Settings().channels[channel_].depression);
  });
  OnCommand(IDC_CUT_OFF, [this](int code) {
    if (code == BN_CLICKED && !showing_) TimeEdited(IDC_CUT_OFF);
  });
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF, IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) {
    OnNotify(id, DTN_DATETIMECHANGE, [this, id](NMHDR&) {
      if (!showing_) TimeEdited(id);
      return LRESULT{0};
    });
  }
  for (int i = 0; i < editing::kWeekdayChecks; ++i) {
    OnCommand(kNightChecks[i], [this, i](int code) {
      if (code != BN_CLICKED || showing_) return;
      editor_.SetCutOffNight(channel_, editing::DayOfCheck(i), Ticked(Control(kNightChecks[i])));
    });
    OnCommand(kDayChecks[i], [this, i](int code) {
      if (code != BN_CLICKED || showing_) return;
      editor_.SetWorkingDay(channel_, editing::DayOfCheck(i), Ticked(Control(kDayChecks[i])));
    });
  }
  OnCommand(IDC_WORKS_ON_HOLIDAYS, [this](int code) {
    if (code != BN_CLICKED || showing_) return;
    editor_.SetWorksOnHolidays(channel_, Ticked(Control(IDC_WORKS_ON_HOLIDAYS)));
  });
  OnCommand(IDC_RUSSIAN_HOLIDAYS, [this](int code) {
    if (code != BN_CLICKED || showing_) return;
    editor_.SetRussianHolidays(Ticked(Control(IDC_RUSSIAN_HOLIDAYS)));
  });
  OnCommand(IDC_ADD_HOLIDAY, [this](int) {
    if (!editor_.AddHoliday(Narrow(Text(IDC_HOLIDAY_DATE)))) return;
    showing_ = true;
    SetText(IDC_HOLIDAY_DATE, "");
    showing_ = false;
    ShowHolidays();
  });
  OnCommand(IDC_REMOVE_HOLIDAY, [this](int) {
    const auto row = SendMessageW(Control(IDC_HOLIDAYS), LB_GETCURSEL, 0, 0);
    if (row < 0) return;
    editor_.RemoveHoliday(static_cast<std::size_t>(row));
    ShowHolidays();
    const auto count = SendMessageW(Control(IDC_HOLIDAYS), LB_GETCOUNT, 0, 0);
    SendMessageW(Control(IDC_HOLIDAYS), LB_SETCURSEL, static_cast<WPARAM>(std::min(row, count - 1)),
                 0);
  });
  OnCommand(IDC_ADD_EXCEPTION, [this](int) {
    const planning::DateException added = editor_.NewException();
    editor_.Change(
        [c = channel_, added](PlanSettings& s) { s.channels[c].exceptions.push_back(added); });
    ShowExceptions();
    // The new row is chosen, for its dates to be set below the list.
    const int last = ListView_GetItemCount(Control(IDC_EXCEPTIONS)) - 1;
    ListView_SetItemState(Control(IDC_EXCEPTIONS), last, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ExceptionChosen();
  });
  OnNotify(IDC_EXCEPTIONS, LVN_ITEMCHANGED, [this](NMHDR& header) {
    const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) && !showing_) ExceptionChosen();
    return LRESULT{0};
  });
  for (const int id : {IDC_EXCEPTION_FROM, IDC_EXCEPTION_TO}) {
    OnNotify(id, DTN_DATETIMECHANGE, [this](NMHDR&) {
      if (!showing_) ExceptionEdited();
      return LRESULT{0};
    });
  }
  OnCommand(IDC_EXCEPTION_ON, [this](int code) {
    if (code == BN_CLICKED && !showing_) ExceptionEdited();
  });
  OnCommand(IDC_REMOVE_EXCEPTION, [this](int) {
    const int row = ListView_GetNextItem(Control(IDC_EXCEPTIONS), -1, LVNI_SELECTED);
    if (row < 0) return;
    editor_.Change([c = channel_, row](PlanSettings& s) {
      auto& list = s.channels[c].exceptions;
      if (static_cast<std::size_t>(row) < list.size()) list.erase(list.begin() + row);
    });
    ShowExceptions();
  });
  OnNotify(IDC_CHANNEL_TABS, TCN_SELCHANGE, [this](NMHDR&) {
    channel_ = TabCtrl_GetCurSel(Control(IDC_CHANNEL_TABS));
    ShowChannel();
    ShowWhatApplies(editor_.Editing(), editor_.Settings());
    return LRESULT{0};
  });
  OnNotify(IDC_VIEW_TABS, TCN_SELCHANGE, [this](NMHDR&) {
    ShowView(TabCtrl_GetCurSel(Control(IDC_VIEW_TABS)));
    return LRESULT{0};
  });
  // The table asks for each cell's text as it shows it.
  OnNotify(IDC_DAYS, LVN_GETDISPINFOW, [this](NMHDR& header) {
    auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
    if (!(info.item.mask & LVIF_TEXT)) return LRESULT{0};
    const auto day = static_cast<std::size_t>(info.item.iItem);
    cell_.clear();
    if (day < days_.size()) {
      if (info.item.iSubItem == 0) {
        cell_ = std::to_wstring(day);
      } else if (info.item.iSubItem == 1) {
        cell_ = Widen(editing::DayDateText(daysYear_, day, holidays_));
      } else if (info.item.iSubItem - 2 < kChannels) {
        cell_ = Widen(editing::OnTimesText(days_[day][info.item.iSubItem - 2]));
      }
    }
    info.item.pszText = cell_.data();
    return LRESULT{0};
  });
  OnCommand(IDC_PICTURE, [this](int code) {
    if (code != kDayClicked) return;
    const int day = Picture().SelectedDay();
    ListView_SetItemState(Control(IDC_DAYS), day, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(Control(IDC_DAYS), day, FALSE);
  });
}

namespace {

// The channel tabs hold the channel's controls as their own children: so
// they are drawn over the tabs' page, and Tab goes from the tabs into them
// (the tab control is a control parent). What the controls tell their
// parent goes on to the dialog.
LRESULT CALLBACK PassToDialog(HWND tabs, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR dialog) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(reinterpret_cast<HWND>(dialog), message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(tabs, &PassToDialog, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(tabs, message, wParam, lParam);
}

}  // namespace

void PlanEditorWindow::AdoptChannelControls() {
  const HWND tabs = Control(IDC_CHANNEL_TABS);
  RECT page{};
  GetWindowRect(tabs, &page);
  std::vector<HWND> inside;
  for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    if (child != tabs && place.left >= page.left && place.right <= page.right &&
        place.top >= page.top && place.bottom <= page.bottom) {
      inside.push_back(child);
    }
  }
  // In the template's order, which is the order Tab takes them in.
  for (const HWND child : inside) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
    SetParent(child, tabs);
    SetWindowPos(child, HWND_BOTTOM, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetWindowLongPtrW(tabs, GWL_EXSTYLE, GetWindowLongPtrW(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  SetWindowSubclass(tabs, &PassToDialog, 1, reinterpret_cast<DWORD_PTR>(Handle()));
}

HWND PlanEditorWindow::Control(int id) const {
  if (const HWND own = GetDlgItem(Handle(), id)) return own;
  return GetDlgItem(GetDlgItem(Handle(), IDC_CHANNEL_TABS), id);
}

std::wstring PlanEditorWindow::Text(int id) const {
  const HWND control = Control(id);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

void PlanEditorWindow::SetText(int id, const std::string& text) {
  SetWindowTextW(Control(id), Widen(text).c_str());
}

YearPictureControl& PlanEditorWindow::Picture() const {
  return *YearPictureControl::Of(Control(IDC_PICTURE));
}

void PlanEditorWindow::NumberEdited(int id) {
  const NumberBox* box = BoxOf(id);
  if (box == nullptr) return;
  const editing::NumberFieldSetup setup = editing::SetupOf(box->field, channel_);
  const editing::TypedNumber number = setup.read(CodePoints(Text(id)));
  if (!number.Ok()) {
    editor_.NumberWentWrong();
    return;
  }
  if (box->field == NumberField::UtcOffset) {
    editor_.TypeUtcOffset(static_cast<int>(number.value));
    return;
  }
  editor_.Change([box, c = channel_, value = number.value](PlanSettings& s) {
    editing::SetField(box->field, c, s, value);
  });
}

void PlanEditorWindow::TimeEdited(int id) {
  const int c = channel_;
  if (id == IDC_FIXED_ON || id == IDC_FIXED_OFF) {
    const int minute = MinuteOf(Control(id));
    editor_.Change([c, minute, on = id == IDC_FIXED_ON](PlanSettings& s) {
      (on ? s.channels[c].fixedOnMinute : s.channels[c].fixedOffMinute) = minute;
    });
    return;
  }
  // The nights the cut-off holds in stay as they were.
  editor_.SetCutOff(c, Ticked(Control(IDC_CUT_OFF)), MinuteOf(Control(IDC_CUT_OFF_FROM)),
                    MinuteOf(Control(IDC_CUT_OFF_TO)));
}

// ---------------------------------------------------------------------------
// What the behaviour shows.

std::string PlanEditorWindow::FlashPath() const { return Narrow(Text(IDC_FLASH_PATH)); }

void PlanEditorWindow::SetFlashPath(const std::string& path) { SetText(IDC_FLASH_PATH, path); }

std::string PlanEditorWindow::NumberProblem() const {
  for (const NumberBox& box : kNumberBoxes) {
    if (!IsWindowEnabled(Control(box.id))) continue;
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field, channel_);
    const std::wstring text = Text(box.id);
    const editing::TypedNumber number = setup.read(CodePoints(text));
    if (!number.Ok()) return editing::ProblemWording(number.problem, setup, Narrow(text));
  }
  return {};
}

void PlanEditorWindow::ShowSettings(const PlanSettings& settings) {
  showing_ = true;
  SetText(IDC_PLACE, settings.place);
  for (const NumberBox& box : kNumberBoxes) {
    if (box.ofChannel) continue;
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field);
    SetText(box.id, setup.write(editing::FieldValue(box.field, 0, settings)));
  }
  SetDlgItemInt(Handle(), IDC_YEAR, static_cast<UINT>(settings.year), FALSE);
  showing_ = false;
  ShowChannel();
  ShowHolidays();
}

void PlanEditorWindow::ShowHolidays() {
  const bool wasShowing = showing_;
  showing_ = true;
  const planning::Holidays& holidays = editor_.Settings().holidays;
  Tick(Control(IDC_RUSSIAN_HOLIDAYS), holidays.russia);
  const HWND list = Control(IDC_HOLIDAYS);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const planning::HolidayDate& date : holidays.dates) {
    SendMessageW(list, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Widen(editing::HolidayText(date)).c_str()));
  }
  showing_ = wasShowing;
}

void PlanEditorWindow::ShowChannel() {
  showing_ = true;
  const planning::ChannelSettings& channel = editor_.Settings().channels[channel_];
  SendMessageW(Control(IDC_MODE), CB_SETCURSEL, static_cast<WPARAM>(channel.mode), 0);
  for (const NumberBox& box : kNumberBoxes) {
    if (!box.ofChannel) continue;
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field, channel_);
    SetText(box.id, setup.write(editing::FieldValue(box.field, channel_, editor_.Settings())));
  }
  const editing::DepressionChoice choice = editing::ChoiceFor(channel.depression);
  SendMessageW(Control(IDC_DEPRESSION), CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
  SYSTEMTIME time = TimeOfMinute(channel.fixedOnMinute);
  DateTime_SetSystemtime(Control(IDC_FIXED_ON), GDT_VALID, &time);
  time = TimeOfMinute(channel.fixedOffMinute);
  DateTime_SetSystemtime(Control(IDC_FIXED_OFF), GDT_VALID, &time);
  SendMessageW(Control(IDC_CUT_OFF), BM_SETCHECK, channel.cutOff ? BST_CHECKED : BST_UNCHECKED, 0);
  const planning::NightCutOff cut = channel.cutOff.value_or(planning::NightCutOff{60, 300});
  time = TimeOfMinute(cut.fromMinute);
  DateTime_SetSystemtime(Control(IDC_CUT_OFF_FROM), GDT_VALID, &time);
  time = TimeOfMinute(cut.toMinute);
  DateTime_SetSystemtime(Control(IDC_CUT_OFF_TO), GDT_VALID, &time);
  const planning::WorkingDays days = channel.days.value_or(planning::WorkingDays{});
  for (int i = 0; i < editing::kWeekdayChecks; ++i) {
    Tick(Control(kNightChecks[i]), planning::Has(cut.nights, editing::DayOfCheck(i)));
    Tick(Control(kDayChecks[i]), planning::Has(days.weekdays, editing::DayOfCheck(i)));
  }
  Tick(Control(IDC_WORKS_ON_HOLIDAYS), days.holidays);
  ShowExceptions();
  showing_ = false;
}

void PlanEditorWindow::ShowExceptions() {
  const bool wasShowing = showing_;
  showing_ = true;
  const HWND list = Control(IDC_EXCEPTIONS);
  const int chosen = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  ListView_DeleteAllItems(list);
  const auto& exceptions = editor_.Settings().channels[channel_].exceptions;
  for (std::size_t i = 0; i < exceptions.size(); ++i) {
    std::wstring from = Widen(planning::FormatDate(exceptions[i].from));
    std::wstring to = Widen(planning::FormatDate(exceptions[i].to));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = from.data();
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, static_cast<int>(i), 1, to.data());
    std::wstring state = exceptions[i].on ? L"включён" : L"выключен";
    ListView_SetItemText(list, static_cast<int>(i), 2, state.data());
  }
  if (chosen >= 0 && chosen < static_cast<int>(exceptions.size())) {
    ListView_SetItemState(list, chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  showing_ = wasShowing;
  ExceptionChosen();
}

namespace {

SYSTEMTIME DayOf(const planning::PlanDate& date) {
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(date.year);
  day.wMonth = static_cast<WORD>(date.month);
  day.wDay = static_cast<WORD>(date.day);
  return day;
}

planning::PlanDate DateIn(HWND picker) {
  SYSTEMTIME day{};
  DateTime_GetSystemtime(picker, &day);
  return {day.wYear, day.wMonth, day.wDay};
}

}  // namespace

// The chosen row's dates and state into the boxes under the list, which are
// open while a row is chosen.
void PlanEditorWindow::ExceptionChosen() {
  const int row = ListView_GetNextItem(Control(IDC_EXCEPTIONS), -1, LVNI_SELECTED);
  const auto& exceptions = editor_.Settings().channels[channel_].exceptions;
  const bool any = editor_.Editing() && row >= 0 && row < static_cast<int>(exceptions.size());
  for (const int id : {IDC_EXCEPTION_FROM, IDC_EXCEPTION_TO, IDC_EXCEPTION_ON}) {
    EnableWindow(Control(id), any);
  }
  if (!any) return;
  const bool wasShowing = showing_;
  showing_ = true;
  const planning::DateException& exception = exceptions[static_cast<std::size_t>(row)];
  SYSTEMTIME day = DayOf(exception.from);
  DateTime_SetSystemtime(Control(IDC_EXCEPTION_FROM), GDT_VALID, &day);
  day = DayOf(exception.to);
  DateTime_SetSystemtime(Control(IDC_EXCEPTION_TO), GDT_VALID, &day);
  SendMessageW(Control(IDC_EXCEPTION_ON), BM_SETCHECK, exception.on ? BST_CHECKED : BST_UNCHECKED,
               0);
  showing_ = wasShowing;
}

void PlanEditorWindow::ExceptionEdited() {
  const int row = ListView_GetNextItem(Control(IDC_EXCEPTIONS), -1, LVNI_SELECTED);
  if (row < 0) return;
  const planning::DateException edited{
      DateIn(Control(IDC_EXCEPTION_FROM)), DateIn(Control(IDC_EXCEPTION_TO)),
      SendMessageW(Control(IDC_EXCEPTION_ON), BM_GETCHECK, 0, 0) == BST_CHECKED};
  editor_.Change([c = channel_, row, edited](PlanSettings& s) {
    auto& list = s.channels[c].exceptions;
    if (static_cast<std::size_t>(row) < list.size()) list[static_cast<std::size_t>(row)] = edited;
  });
  ShowExceptions();
}

void PlanEditorWindow::ShowView(int tab) {
  ShowWindow(Control(IDC_PICTURE), tab == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(Control(IDC_DAYS), tab == 1 ? SW_SHOW : SW_HIDE);
}

void PlanEditorWindow::ShowUtcOffset(int minutes) {
  showing_ = true;
  SetText(IDC_UTC_OFFSET, editing::UtcOffsetText(minutes));
  showing_ = false;
}

void PlanEditorWindow::ShowPlaceText(const std::string& text) {
  showing_ = true;
  SetText(IDC_PLACE, text);
  showing_ = false;
}

void PlanEditorWindow::ShowPlaceOffers(const std::vector<std::string>& labels, bool open) {
  showing_ = true;
  const HWND place = Control(IDC_PLACE);
  // Emptying the list empties the box too; what is typed stays.
  const std::wstring typed = Text(IDC_PLACE);
  DWORD selection = 0;
  SendMessageW(place, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&selection), 0);
  SendMessageW(place, CB_RESETCONTENT, 0, 0);
  for (const std::string& label : labels) AddChoice(place, Widen(label).c_str());
  SetWindowTextW(place, typed.c_str());
  SendMessageW(place, CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
  SendMessageW(place, CB_SHOWDROPDOWN, open && !labels.empty(), 0);
  showing_ = false;
}

void PlanEditorWindow::ShowZones(const std::vector<editing::ZoneChoice>& zones) {
  showing_ = true;
  const HWND list = Control(IDC_ZONE);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const editing::ZoneChoice& zone : zones) AddChoice(list, Widen(zone.label).c_str());
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  showing_ = false;
}

void PlanEditorWindow::ShowWhatApplies(bool editing, const PlanSettings& settings) {
  for (const int id : kPlanControls) EnableWindow(Control(id), editing);
  // What applies to the channel's mode is open; the rest is shown greyed.
  const planning::ChannelSettings& channel = settings.channels[channel_];
  const bool dusk = editing && channel.mode == ChannelMode::DuskToDawn;
  const bool fixed = editing && channel.mode == ChannelMode::Fixed;
  for (const int id : {IDC_ON_OFFSET, IDC_OFF_OFFSET, IDC_DEPRESSION})
    EnableWindow(Control(id), dusk);
  EnableWindow(Control(IDC_DEPRESSION_VALUE),
               dusk && editing::ChoiceFor(channel.depression) == editing::DepressionChoice::Custom);
  for (const int id : {IDC_FIXED_ON, IDC_FIXED_OFF}) EnableWindow(Control(id), fixed);
  const bool on = editing && channel.mode != ChannelMode::Off;
  EnableWindow(Control(IDC_CUT_OFF), on);
  for (const int id : {IDC_CUT_OFF_FROM, IDC_CUT_OFF_TO}) {
    EnableWindow(Control(id), on && channel.cutOff.has_value());
  }
  for (const int id : kNightChecks) EnableWindow(Control(id), on && channel.cutOff.has_value());
  for (const int id : kDayChecks) EnableWindow(Control(id), on);
  // A channel that works every day works on holidays too: its check says
  // so, greyed.
  EnableWindow(Control(IDC_WORKS_ON_HOLIDAYS), on && channel.days.has_value());
  if (!channel.days) Tick(Control(IDC_WORKS_ON_HOLIDAYS), true);
  for (const int id : {IDC_MODE, IDC_EXCEPTIONS, IDC_ADD_EXCEPTION, IDC_REMOVE_EXCEPTION}) {
    EnableWindow(Control(id), editing);
  }
  // A box greyed while its text was wrong shows its setting again: the
  // user could not reach it to correct it.
  showing_ = true;
  for (const NumberBox& box : kNumberBoxes) {
    if (IsWindowEnabled(Control(box.id))) continue;
    const int c = box.ofChannel ? channel_ : 0;
    const editing::NumberFieldSetup setup = editing::SetupOf(box.field, c);
    SetText(box.id, setup.write(editing::FieldValue(box.field, c, settings)));
  }
  showing_ = false;
}

void PlanEditorWindow::ShowState(const editing::EditorState& state) {
  showing_ = true;
  SendMessageW(Control(IDC_ZONE), CB_SETCURSEL, static_cast<WPARAM>(state.zoneIndex), 0);
  const bool named = !state.rule.has_value();
  SendMessageW(Control(IDC_RULE), CB_SETCURSEL,
               named ? static_cast<WPARAM>(-1)
                     : static_cast<WPARAM>(*state.rule == DaylightSaving::European ? 1 : 0),
               0);
  SetText(IDC_YEAR_NOTE, state.yearNote);
  SetText(IDC_DAY_NOTE, state.dayNote);
  SetText(IDC_CLOCK_CHANGES, state.clockChanges);
  // The table of a plan the settings no longer make is not to be read.
  EnableWindow(Control(IDC_DAYS), state.planCurrent);
  showing_ = false;
  tone_ = state.tone;
  ShowStatus(state.status);
  Picture().SetStale(state.stale);
}

void PlanEditorWindow::ShowStatus(const std::string& text) {
  SetText(IDC_STATUS, text);
  InvalidateRect(Control(IDC_STATUS), nullptr, TRUE);
}

void PlanEditorWindow::ShowPlan(const TYearPlan& plan, const PlanSettings& settings) {
  Picture().SetPlan(plan, settings);
  days_ = planning::PlanOnTimes(plan);
  daysYear_ = settings.year;
  holidays_ = settings.holidays;
  ListView_SetItemCountEx(Control(IDC_DAYS), static_cast<int>(days_.size()),
                          LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  InvalidateRect(Control(IDC_DAYS), nullptr, FALSE);
}

void PlanEditorWindow::RebuildWaits() {
  SetTimer(Handle(), kRebuildTimer, kRebuildDelayMs, nullptr);
}

// ---------------------------------------------------------------------------
// Boxes.

void PlanEditorWindow::Tell(editing::Notice notice, const std::string& text) {
  const UINT icon = notice == editing::Notice::Critical  ? MB_ICONSTOP
                    : notice == editing::Notice::Warning ? MB_ICONWARNING
                                                         : MB_ICONINFORMATION;
  MessageBoxW(Handle(), Widen(text).c_str(), kEditorTitle, MB_OK | icon);
}

bool PlanEditorWindow::Ask(const std::string& question) {
  return MessageBoxW(Handle(), Widen(question).c_str(), kEditorTitle,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

namespace {

std::optional<std::string> AskSavePath(HWND owner, const wchar_t* title, const wchar_t* filter,
                                       const wchar_t* extension, const std::wstring& start) {
  std::vector<wchar_t> file(32768, L'\0');
  start.copy(file.data(), std::min(start.size(), file.size() - 1));
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = filter;
  settings.nFilterIndex = 1;
  settings.lpstrFile = file.data();
  settings.nMaxFile = static_cast<DWORD>(file.size());
  settings.lpstrTitle = title;
  settings.lpstrDefExt = extension;
  settings.Flags =
      OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!GetSaveFileNameW(&settings)) return std::nullopt;
  return Narrow(file.data());
}

// Beside the flash file, under its name with `suffix` for its extension.
std::wstring Beside(const std::wstring& flash, const wchar_t* suffix) {
  const std::size_t slash = flash.find_last_of(L"\\/");
  const std::size_t dot = flash.find_last_of(L'.');
  const std::wstring stem =
      dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)
          ? flash.substr(0, dot)
          : flash;
  return stem + suffix;
}

}  // namespace

std::optional<std::string> PlanEditorWindow::AskFlashPath() {
  return AskSavePath(Handle(), L"Записать план", L"Файлы планов (*.bin)\0*.bin\0", L"bin",
                     Text(IDC_FLASH_PATH));
}

std::optional<std::string> PlanEditorWindow::AskExportPath(editing::ExportKind kind) {
  const std::wstring flash = Text(IDC_FLASH_PATH);
  switch (kind) {
    case editing::ExportKind::Csv:
      return AskSavePath(Handle(), L"Сохранить таблицу в CSV", L"Таблицы CSV (*.csv)\0*.csv\0",
                         L"csv", Beside(flash, L".csv"));
    case editing::ExportKind::Png:
      return AskSavePath(Handle(), L"Сохранить рисунок в PNG", L"Рисунки PNG (*.png)\0*.png\0",
                         L"png", Beside(flash, L".png"));
    case editing::ExportKind::Pdf:
      break;  // printing goes through the system's print dialog instead
  }
  return std::nullopt;
}

void PlanEditorWindow::ShowExportMenu() {
  const HMENU menu = LoadMenuW(OwnModule(), MAKEINTRESOURCEW(IDR_EXPORT_MENU));
  if (menu == nullptr) return;
  RECT button{};
  GetWindowRect(Control(IDC_EXPORT), &button);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                     button.bottom, 0, Handle(), nullptr));
  DestroyMenu(menu);
  editor_.Guarded([this, chosen] {
    if (chosen == IDM_EXPORT_CSV) editor_.ExportCsv();
    if (chosen == IDM_EXPORT_PNG) ExportPng();
    if (chosen == IDM_PRINT) Print();
  });
}

bool PlanEditorWindow::ExportPng() {
  if (!editor_.ReadyToExport()) return false;
  const std::optional<std::string> path = AskExportPath(editing::ExportKind::Png);
  if (!path) return false;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = Picture().Pixels(width, height);
  return editor_.SaveExport(*path, EncodePng(pixels, width, height), "рисунок");
}

bool PlanEditorWindow::Print() {
  if (!editor_.ReadyToExport()) return false;
  PRINTDLGW print{};
  print.lStructSize = sizeof print;
  print.hwndOwner = Handle();
  print.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
  if (!PrintDlgW(&print) || print.hDC == nullptr) return false;
  const HDC dc = print.hDC;
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = kEditorTitle;
  bool done = false;
  if (StartDocW(dc, &document) > 0 && StartPage(dc) > 0) {
    const int pageWidth = GetDeviceCaps(dc, HORZRES);
    const int margin = pageWidth / 20;
    int y = margin;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    for (const std::string& line : editor_.DocumentHeading()) {
      const std::wstring text = Widen(line);
      TextOutW(dc, margin, y, text.c_str(), static_cast<int>(text.size()));
      y += metrics.tmHeight;
    }
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = Picture().Pixels(width, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int printedWidth = pageWidth - 2 * margin;
    const int printedHeight = MulDiv(printedWidth, height, std::max(1, width));
    StretchDIBits(dc, margin, y + metrics.tmHeight, printedWidth, printedHeight, 0, 0, width,
                  height, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    done = EndPage(dc) > 0 && EndDoc(dc) > 0;
  }
  if (!done) AbortDoc(dc);
  DeleteDC(dc);
  if (print.hDevMode != nullptr) GlobalFree(print.hDevMode);
  if (print.hDevNames != nullptr) GlobalFree(print.hDevNames);
  if (done) editor_.SayStatus("План отправлен на печать.");
  return done;
}

}  // namespace l5::stand_in
