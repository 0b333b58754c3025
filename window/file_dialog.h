// A file dialog for timer plan files, set up once and shown on demand.
#pragma once

#include <QFileDialog>
#include <QString>

#include <optional>

namespace l5 {

class DialogHost;

class TFileDialog {
 public:
  enum class Purpose { Open, Save };

  TFileDialog(QWidget* parent, Purpose purpose);

  /// Shows the dialog, starting from `startFile` (none when empty). Returns
  /// the file the user confirmed, with the system's separators.
  std::optional<QString> Execute(DialogHost& host, const QString& startFile);

  QFileDialog& Dialog() { return dialog_; }

 private:
  QFileDialog dialog_;
};

}  // namespace l5
