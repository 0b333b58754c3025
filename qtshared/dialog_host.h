// Every modal box of the window runs through this one seam, so that tests can
// answer the boxes that a user would.
#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

class QDialog;
class QFileDialog;

namespace l5 {

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  /// Shows a file dialog modally. Returns the file the user confirmed, or
  /// nothing when the dialog was cancelled.
  virtual std::optional<QString> ChooseFile(QFileDialog& dialog);

  /// Shows a message box modally and returns the button that closed it
  /// (the escape button when the box was closed otherwise).
  virtual QMessageBox::StandardButton Ask(QMessageBox& box);

  /// Shows any other dialog modally (a print dialog); true when the user
  /// confirmed it.
  virtual bool Confirm(QDialog& dialog);
};

/// The host that shows the real boxes.
DialogHost& ScreenDialogs();

}  // namespace l5
