#include "qtshared/dialog_host.h"

#include <QAbstractButton>
#include <QFileDialog>

namespace l5 {

std::optional<QString> DialogHost::ChooseFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

QMessageBox::StandardButton DialogHost::Ask(QMessageBox& box) {
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return clicked ? box.standardButton(clicked) : QMessageBox::Cancel;
}

bool DialogHost::Confirm(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

DialogHost& ScreenDialogs() {
  static DialogHost host;
  return host;
}

}  // namespace l5
