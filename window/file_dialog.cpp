#include "window/file_dialog.h"

#include "qtshared/dialog_host.h"

#include <QDir>
#include <QFileInfo>

namespace l5 {

TFileDialog::TFileDialog(QWidget* parent, Purpose purpose) : dialog_(parent) {
  dialog_.setAcceptMode(purpose == Purpose::Open ? QFileDialog::AcceptOpen
                                                 : QFileDialog::AcceptSave);
  dialog_.setNameFilter(QStringLiteral("План переключений Люмагона-5 (*.l5s)"));
  dialog_.setDefaultSuffix(QStringLiteral("l5s"));
  // The commands test for existence and replace files themselves, so the
  // dialog neither insists on an existing file nor asks before replacing.
  dialog_.setFileMode(QFileDialog::AnyFile);
  dialog_.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog_.setSizeGripEnabled(true);
}

bool TFileDialog::Execute(DialogHost& host) {
  if (!FileName.isEmpty()) {
    const QFileInfo start(FileName);
    dialog_.setDirectory(start.absolutePath());
    dialog_.selectFile(start.fileName());
  }
  const std::optional<QString> chosen = host.ChooseFile(dialog_);
  if (!chosen) return false;
  FileName = QDir::toNativeSeparators(*chosen);
  return true;
}

}  // namespace l5
