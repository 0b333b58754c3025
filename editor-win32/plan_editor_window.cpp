#include "editor-win32/plan_editor_window.h"

#include "editor-win32/editor_ids.h"
#include "editor-win32/file_pickers.h"
#include "editor-win32/message_boxes.h"
#include "editor-win32/texts.h"
#include "editor-win32/year_picture_control.h"
#include "win32/wide.h"

#include <commctrl.h>

namespace l5::stand_in {
namespace {

using planning::PlanSettings;
using win32::Narrow;

constexpr UINT_PTR kRebuildTimer = 1;
constexpr UINT kRebuildDelayMs = 200;

void InitialiseControls() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                     ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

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
  // The dialog is no larger than its monitor's work area: the picture and
  // the table take the room it has, the channel tabs scroll in theirs.
  On(WM_SIZE, [this](WPARAM, LPARAM size) {
    layout_.Fit(LOWORD(size), HIWORD(size));
    days_.FitColumns();
    return LRESULT{0};
  });
  On(WM_GETMINMAXINFO, [this](WPARAM, LPARAM info) {
    reinterpret_cast<MINMAXINFO*>(info)->ptMinTrackSize = layout_.MinimumTrackSize();
    return LRESULT{0};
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

std::optional<std::string> PlanEditorWindow::Run(HWND owner) {
  InitialiseControls();
  YearPictureControl::Register();
  const INT_PTR result = RunModal(OwnModule(), IDD_PLAN_EDITOR, owner);
  // The library may be unloaded after this call: its class must not stay.
  YearPictureControl::Unregister();
  if (result != IDOK) return std::nullopt;
  return flashPath_;
}

void PlanEditorWindow::Show(HWND owner) {
  InitialiseControls();
  YearPictureControl::Register();
  CreateModeless(OwnModule(), IDD_PLAN_EDITOR, owner);
  ShowWindow(Handle(), SW_SHOW);
}

void PlanEditorWindow::Initialise() {
  SetWindowTextW(Handle(), kEditorTitle);
  host_.SetText(IDC_FLASH_PATH, flashPath_);
  panel_.Initialise();
  const auto views = host_.Get<win32::TabControl>(IDC_VIEW_TABS);
  views.Add(0, L"Рисунок год&а");
  views.Add(1, L"&Таблица по дням");
  days_.Initialise();
  ShowView(0);
  layout_.Start(Handle());
  days_.FitColumns();
  editor_.Start();
}

void PlanEditorWindow::HandleControls() {
  OnCommand(IDC_PICK, [this](int) {
    editor_.Guarded([this] {
      if (auto chosen = PickFlashFile(Handle(), host_.Text(IDC_FLASH_PATH))) {
        if (editor_.PathFits(Narrow(*chosen))) host_.Get(IDC_FLASH_PATH).SetText(*chosen);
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
  OnCommand(IDOK, [this](int) {
    if (panel_.Row().TakeEnter()) return;
    if (editor_.MayAccept()) {
      flashPath_ = Narrow(host_.Text(IDC_FLASH_PATH));
      End(IDOK);
    }
  });
  OnCommand(IDCANCEL, [this](int) {
    if (editor_.MayReject()) End(IDCANCEL);
  });
  OnNotify(IDC_VIEW_TABS, TCN_SELCHANGE, [this](NMHDR&) {
    ShowView(host_.Get<win32::TabControl>(IDC_VIEW_TABS).Selected());
    return LRESULT{0};
  });
  OnCommand(IDC_PICTURE, [this](int code) {
    if (code == kDayClicked) days_.SelectDay(Picture().SelectedDay());
  });
}

void PlanEditorWindow::ShowView(int tab) {
  host_.Get(IDC_PICTURE).Show(tab == 0);
  host_.Get(IDC_DAYS).Show(tab == 1);
}

YearPictureControl& PlanEditorWindow::Picture() const {
  return *YearPictureControl::Of(Control(IDC_PICTURE));
}

// ---------------------------------------------------------------------------
// What the behaviour shows.

std::string PlanEditorWindow::FlashPath() const { return Narrow(host_.Text(IDC_FLASH_PATH)); }

void PlanEditorWindow::SetFlashPath(const std::string& path) {
  host_.SetText(IDC_FLASH_PATH, path);
}

void PlanEditorWindow::ShowSettings(const PlanSettings& settings) { panel_.Show(settings); }

void PlanEditorWindow::ShowUtcOffset(int minutes) { panel_.Row().ShowUtcOffset(minutes); }

void PlanEditorWindow::ShowPlaceText(const std::string& text) { panel_.Row().ShowPlaceText(text); }

void PlanEditorWindow::ShowPlaceOffers(const std::vector<std::string>& labels, bool open) {
  panel_.Row().ShowPlaceOffers(labels, open);
}

void PlanEditorWindow::ShowZones(const std::vector<editing::ZoneChoice>& zones) {
  panel_.Row().ShowZones(zones);
}

void PlanEditorWindow::ShowWhatApplies(const editing::WhatApplies& applies,
                                       const PlanSettings& settings) {
  panel_.ShowWhatApplies(applies, settings);
}

void PlanEditorWindow::ShowState(const editing::EditorState& state) {
  panel_.Row().ShowState(state);
  {
    const auto filling = filling_.Hold();
    host_.SetText(IDC_DAY_NOTE, state.dayNote);
    host_.SetText(IDC_CLOCK_CHANGES, state.clockChanges);
    // The table of a plan the settings no longer make is not to be read.
    host_.Get(IDC_DAYS).Enable(state.planCurrent);
  }
  tone_ = state.tone;
  ShowStatus(state.status);
  Picture().SetStale(state.stale);
}

void PlanEditorWindow::ShowStatus(const std::string& text) {
  host_.SetText(IDC_STATUS, text);
  host_.Get(IDC_STATUS).Invalidate(true);
}

void PlanEditorWindow::ShowPlan(const TYearPlan& plan, const PlanSettings& settings) {
  Picture().SetPlan(plan, settings);
  days_.ShowPlan(plan, settings);
}

void PlanEditorWindow::RebuildWaits() {
  SetTimer(Handle(), kRebuildTimer, kRebuildDelayMs, nullptr);
}

// ---------------------------------------------------------------------------
// Boxes.

void PlanEditorWindow::Tell(editing::Notice notice, const std::string& text) {
  TellBox(Handle(), notice, text);
}

bool PlanEditorWindow::Ask(const std::string& question) { return AskBox(Handle(), question); }

std::optional<std::string> PlanEditorWindow::AskFlashPath() { return exports_.AskFlashPath(); }

std::optional<std::string> PlanEditorWindow::AskExportPath(editing::ExportKind kind) {
  return exports_.AskPath(kind);
}

}  // namespace l5::stand_in
