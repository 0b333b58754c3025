// The plan out of the Qt editor: the picture as PNG, and the heading, the
// picture and the table of days printed or as PDF. The table as CSV is the
// behaviour's own (PlanEditor::ExportCsv); this asks where each goes.
#pragma once

#include "editing/editor_screen.h"
#include "editing/plan_editor.h"
#include "qtshared/dialog_host.h"

#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace l5::editor {

class DayTableModel;

class PlanExport {
 public:
  /// Boxes open over `dialog`, through `dialogs`; failures are told through
  /// `boxes`. The export starts beside the flash file `flashPath` names.
  PlanExport(QWidget& dialog, DialogHost& dialogs, editing::EditorDialogs& boxes,
             editing::PlanEditor& editor, const DayTableModel& days,
             std::function<QString()> flashPath);

  /// Asks where to save an export, starting beside the flash file under
  /// its name ("street.bin" gives "street.csv"), with native separators.
  std::optional<QString> AskPath(editing::ExportKind kind);

  /// Each asks where (or on which printer) first; false when nothing was
  /// written.
  bool Png();
  bool Print();
  bool Pdf();

 private:
  bool SaveWhole(const QString& path, const QByteArray& bytes, const QString& what);
  /// The heading, the picture and the table of days, over as many pages as
  /// they need.
  void PaintDocument(QPainter& painter, const std::function<void()>& newPage) const;

  QWidget& dialog_;
  DialogHost& dialogs_;
  editing::EditorDialogs& boxes_;
  editing::PlanEditor& editor_;
  const DayTableModel& days_;
  std::function<QString()> flashPath_;
};

}  // namespace l5::editor
