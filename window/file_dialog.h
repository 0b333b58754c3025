// A file dialog for timer plan files, set up once and shown on demand.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>

#include <optional>

namespace l5 {

class DialogHost;

class TFileDialog {
 public:
  enum class Purpose { Open, Save };

  TFileDialog(QWidget* parent, Purpose purpose);
  TFileDialog(const TFileDialog&) = delete;
  TFileDialog& operator=(const TFileDialog&) = delete;
  ~TFileDialog();

  /// Shows the dialog, starting from `startFile` (none when empty). Returns
  /// the file the user confirmed, with the system's separators; nothing once
  /// the parent, and with it the dialog, is gone.
  std::optional<QString> Execute(DialogHost& host, const QString& startFile);

 private:
  // A child of the window, so whichever goes first takes the dialog with
  // it: the window deletes its children, and this deletes the dialog if the
  // window is still there. A QFileDialog saves its settings as it goes,
  // which needs its own widgets alive.
  QPointer<QFileDialog> dialog_;
};

}  // namespace l5
