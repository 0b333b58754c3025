// The stand-in plan editor's dialog: it shows the flash file path it was
// given and lets the user pick another flash file.
#pragma once

#include <QDialog>
#include <QString>

class QFileDialog;
class QLineEdit;

namespace l5::editor {

class PlanEditorDialog : public QDialog {
 public:
  explicit PlanEditorDialog(const QString& flashPath, QWidget* parent = nullptr);

  /// The flash file path to hand back: the chosen one once confirmed.
  QString FlashPath() const;

  /// The picker for an existing flash file; it starts from the current path.
  QFileDialog& Picker() { return *picker_; }

  void accept() override;

 private:
  void PickFlashFile();

  QLineEdit* path_ = nullptr;
  QFileDialog* picker_ = nullptr;
};

}  // namespace l5::editor
