#include "window/form_dialogs.h"

#include "form/texts.h"
#include "qtshared/dialog_host.h"
#include "qtshared/strings.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace l5 {

QtFormDialogs::QtFormDialogs(DialogHost& host) : host_(host) {}

QtFormDialogs::~QtFormDialogs() = default;

std::optional<std::string> QtFormDialogs::ChooseFile(FileDialogPurpose purpose,
                                                     const std::string& startFile) {
  const bool open = purpose == FileDialogPurpose::Open;
  std::unique_ptr<TFileDialog>& dialog = open ? open_ : save_;
  if (!dialog) {
    dialog = std::make_unique<TFileDialog>(
        parent_, open ? TFileDialog::Purpose::Open : TFileDialog::Purpose::Save);
  }
  const std::optional<QString> chosen = dialog->Execute(host_, FromLibrary(startFile));
  if (!chosen) return std::nullopt;
  return ToLibrary(*chosen);
}

SaveAnswer QtFormDialogs::AskToSave() {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(texts::kConfirmCaption),
                  QString::fromUtf8(texts::kSaveQuestion),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  // The toolkit's own words, whatever the system's language.
  box.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts::kYes));
  box.button(QMessageBox::No)->setText(QString::fromUtf8(texts::kNo));
  box.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts::kCancel));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (host_.Ask(box)) {
    case QMessageBox::Yes:
      return SaveAnswer::Yes;
    case QMessageBox::No:
      return SaveAnswer::No;
    default:
      return SaveAnswer::Cancel;
  }
}

void QtFormDialogs::ShowStop(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent_);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  host_.Ask(box);
}

void QtFormDialogs::ShowErrorReport(const std::string& caption, const std::string& text) {
  ShowStop(FromLibrary(caption), FromLibrary(text));
}

void QtFormDialogs::ShowApplicationError(const std::string& text) {
  ShowStop(QString::fromUtf8(texts::kApplicationError), FromLibrary(text));
}

}  // namespace l5
