// The window's modal boxes in Qt: the file dialogs, the save question and the
// error reports, all shown through one DialogHost.
#pragma once

#include "form/screen.h"
#include "window/file_dialog.h"

#include <memory>

class QWidget;

namespace l5 {

class DialogHost;

class QtFormDialogs : public FormDialogs {
 public:
  explicit QtFormDialogs(DialogHost& host);
  ~QtFormDialogs() override;

  /// The window the boxes belong to; none until the window exists.
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> ChooseFile(FileDialogPurpose purpose,
                                        const std::string& startFile) override;
  SaveAnswer AskToSave() override;
  void ShowErrorReport(const std::string& caption, const std::string& text) override;
  void ShowApplicationError(const std::string& text) override;

 private:
  void ShowStop(const QString& caption, const QString& text);

  DialogHost& host_;
  QWidget* parent_ = nullptr;
  // Built when first shown: a file dialog costs more to make than the window.
  std::unique_ptr<TFileDialog> open_;
  std::unique_ptr<TFileDialog> save_;
};

}  // namespace l5
