// The plan editor dialog on the Windows API: the template of lumsked.rc,
// shown over the plan editor's behaviour (editing/plan_editor.h), which it
// lends its controls and boxes to. The same dialog as the Linux editor's,
// in the system's own controls, and made of the same parts: the settings
// (settings_panel.h), the table of days (day_table.h), the picture
// (year_picture_control.h) and the exports (plan_export.h).
#pragma once

#include "editing/editor_screen.h"
#include "editing/plan_editor.h"
#include "editor-win32/day_table.h"
#include "editor-win32/editor_layout.h"
#include "editor-win32/plan_export.h"
#include "editor-win32/settings_panel.h"
#include "win32/dialog.h"
#include "win32/filling.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace l5::stand_in {

class YearPictureControl;

class PlanEditorWindow : public win32::Dialog,
                         private editing::EditorScreen,
                         private editing::EditorDialogs {
 public:
  /// `flashPath` is the path the host handed in, as UTF-8. The dialog's
  /// boxes are the system's, or `dialogs` where tests answer them.
  explicit PlanEditorWindow(std::string flashPath, editing::EditorDialogs* dialogs = nullptr);

  /// Shows the dialog over `owner` until it is closed: the flash file path
  /// to hand back after OK, nothing after Cancel. Registers the picture's
  /// class in this module for the time, since a library's classes outlive
  /// it otherwise.
  std::optional<std::string> Run(HWND owner);
  /// Makes the dialog for the caller's message loop to run, as tests drive
  /// it; the picture's class stays registered in this module.
  void Show(HWND owner);

  editing::PlanEditor& Editor() { return editor_; }
  /// The day New plan takes as today; the system's date unless set.
  void SetToday(const planning::PlanDate& today) { today_ = today; }
  /// A control of the dialog, or of the channel tabs.
  HWND Control(int id) const { return host_.Control(id); }

 private:
  // EditorScreen
  std::string FlashPath() const override;
  void SetFlashPath(const std::string& path) override;
  void ShowSettings(const planning::PlanSettings& settings) override;
  void ShowUtcOffset(int minutes) override;
  void ShowPlaceText(const std::string& text) override;
  void ShowPlaceOffers(const std::vector<std::string>& labels, bool open) override;
  void ShowZones(const std::vector<editing::ZoneChoice>& zones) override;
  void ShowState(const editing::EditorState& state) override;
  void ShowWhatApplies(const editing::WhatApplies& applies,
                       const planning::PlanSettings& settings) override;
  void ShowStatus(const std::string& text) override;
  void ShowPlan(const TYearPlan& plan, const planning::PlanSettings& settings) override;
  void RebuildWaits() override;

  // EditorDialogs
  void Tell(editing::Notice notice, const std::string& text) override;
  bool Ask(const std::string& question) override;
  std::optional<std::string> AskFlashPath() override;
  std::optional<std::string> AskExportPath(editing::ExportKind kind) override;

  void Initialise();
  void HandleControls();
  void ShowView(int tab);
  YearPictureControl& Picture() const;

  std::string flashPath_;
  editing::PlanEditor editor_;
  win32::Filling filling_;
  Host host_{*this, editor_, filling_};
  SettingsPanel panel_{host_};
  DayTable days_{host_};
  EditorLayout layout_;
  PlanExport exports_{host_, [this]() -> YearPictureControl& { return Picture(); }};
  std::optional<planning::PlanDate> today_;
  editing::StatusTone tone_ = editing::StatusTone::Plain;
};

}  // namespace l5::stand_in
