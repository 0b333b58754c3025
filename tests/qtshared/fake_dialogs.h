// Answers the modal boxes of the window and of the stand-in editor as a user
// would, and remembers what they showed.
#pragma once

#include "qtshared/dialog_host.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace l5::test {

struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QString escapeButton;
};

struct ShownFileDialog {
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString startFile;  ///< the file the dialog was opened on, if any
  QString folder;     ///< the folder it shows
  QStringList selected;
  QStringList filters;
  QString suffix;
  bool confirmsOverwrite = true;
  QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
  bool resizable = false;
};

class FakeDialogs : public DialogHost {
 public:
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<QMessageBox::StandardButton> boxAnswers;
  std::vector<ShownFileDialog> fileDialogs;
  std::vector<ShownBox> boxes;
  /// Answers any other dialog (a print dialog): true confirms it.
  std::function<bool(QDialog&)> confirm;
  QStringList confirmed;  ///< the titles of those dialogs, in order

  std::optional<QString> ChooseFile(QFileDialog& dialog) override {
    ShownFileDialog shown;
    shown.mode = dialog.acceptMode();
    const QStringList selected = dialog.selectedFiles();
    // With no file selected, the dialog reports its folder.
    if (!selected.isEmpty() && !QFileInfo(selected.first()).isDir()) {
      shown.startFile = selected.first();
    }
    shown.folder = dialog.directory().absolutePath();
    shown.selected = selected;
    shown.filters = dialog.nameFilters();
    shown.suffix = dialog.defaultSuffix();
    shown.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    shown.fileMode = dialog.fileMode();
    shown.resizable = dialog.isSizeGripEnabled();
    fileDialogs.push_back(shown);
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "an unexpected file dialog";
      return std::nullopt;
    }
    const bool confirmed = fileAnswers.front().has_value();
    const QString chosen = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (!confirmed) return std::nullopt;
    return chosen;
  }

  QMessageBox::StandardButton Ask(QMessageBox& box) override {
    ShownBox shown;
    shown.caption = box.windowTitle();
    shown.text = box.text();
    shown.icon = box.icon();
    for (QAbstractButton* button : box.buttons()) shown.buttons << button->text();
    shown.buttons.sort();
    if (box.defaultButton()) shown.defaultButton = box.defaultButton()->text();
    if (box.escapeButton()) shown.escapeButton = box.escapeButton()->text();
    boxes.push_back(shown);
    // A box with OK alone reports; it asks nothing.
    if (box.standardButtons() == QMessageBox::Ok) return QMessageBox::Ok;
    if (boxAnswers.empty()) {
      ADD_FAILURE() << "an unexpected box: " << box.text().toStdString();
      return QMessageBox::Cancel;
    }
    const auto answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }

  bool Confirm(QDialog& dialog) override {
    confirmed << dialog.windowTitle();
    if (!confirm) {
      ADD_FAILURE() << "an unexpected dialog: " << dialog.windowTitle().toStdString();
      return false;
    }
    return confirm(dialog);
  }
};

}  // namespace l5::test
