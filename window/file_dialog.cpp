#include "window/file_dialog.h"

#include "form/texts.h"
#include "qtshared/dialog_host.h"

#include <QDir>
#include <QFileInfo>

namespace l5 {

TFileDialog::TFileDialog(QWidget* parent, Purpose purpose) : dialog_(new QFileDialog(parent)) {
  dialog_->setAcceptMode(purpose == Purpose::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
  dialog_->setNameFilter(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(texts::kFilterName),
                                                       QString::fromUtf8(texts::kFilterPattern)));
  dialog_->setDefaultSuffix(QString::fromUtf8(texts::kDefaultExtension));
  // The commands test for existence and replace files themselves, so the
  // dialog neither insists on an existing file nor asks before replacing.
  dialog_->setFileMode(QFileDialog::AnyFile);
  dialog_->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog_->setSizeGripEnabled(true);
}

TFileDialog::~TFileDialog() { delete dialog_.data(); }

std::optional<QString> TFileDialog::Execute(DialogHost& host, const QString& startFile) {
  if (!dialog_) return std::nullopt;
  if (!startFile.isEmpty()) {
    const QFileInfo start(startFile);
    dialog_->setDirectory(start.absolutePath());
    dialog_->selectFile(start.fileName());
  }
  const std::optional<QString> chosen = host.ChooseFile(*dialog_);
  if (!chosen) return std::nullopt;
  return QDir::toNativeSeparators(*chosen);
}

}  // namespace l5
