// A file dialog that remembers the file last confirmed in it and starts from
// that file the next time.
#pragma once

#include <QFileDialog>
#include <QString>

namespace l5 {

class DialogHost;

class TFileDialog {
 public:
  enum class Purpose { Open, Save };

  TFileDialog(QWidget* parent, Purpose purpose);

  /// Shows the dialog, starting from FileName. When the user confirms,
  /// FileName becomes the chosen file and the result is true.
  bool Execute(DialogHost& host);

  /// The file last confirmed in the dialog, or put here by the program.
  QString FileName;

  QFileDialog& Dialog() { return dialog_; }

 private:
  QFileDialog dialog_;
};

}  // namespace l5
