// The plan out of the Windows editor: the picture as PNG, and the heading,
// the picture and the table of days printed. The table as CSV is the behaviour's own
// (PlanEditor::ExportCsv); this asks where each goes, through the system's
// Save dialog, starting beside the flash file.
#pragma once

#include "editing/editor_screen.h"
#include "editor-win32/dialog_parts.h"

#include <functional>
#include <optional>
#include <string>

namespace l5::stand_in {

struct PlanToPrint;
class YearPictureControl;

class PlanExport {
 public:
  /// `picture` gives the year's picture the exports take.
  PlanExport(Host host, std::function<YearPictureControl&()> picture);

  /// Where to write the flash file, starting at the path in the dialog.
  std::optional<std::string> AskFlashPath() const;
  /// Where to save an export, starting beside the flash file under its name
  /// ("street.bin" gives "street.csv"); nothing for a PDF, which printing
  /// makes instead.
  std::optional<std::string> AskPath(editing::ExportKind kind) const;
  /// The Export button's menu, under it.
  void ShowMenu() const;
  /// Each asks where (or on which printer) first; false when nothing was
  /// written.
  bool Png() const;
  bool Print() const;
  /// What printing prints: the plan shown, its picture as the dialog has it.
  PlanToPrint WhatToPrint() const;

 private:
  Host host_;
  std::function<YearPictureControl&()> picture_;
};

}  // namespace l5::stand_in
