#include "editor/plan_editor_dialog.h"

#include "conversion/cp1251.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace l5::editor {

PlanEditorDialog::PlanEditorDialog(const QString& flashPath, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlanEditorDialog"));
  setWindowTitle(QStringLiteral("Редактор плана переключений"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Файл расписания (flash-файл):"), this));

  auto* row = new QHBoxLayout;
  path_ = new QLineEdit(flashPath, this);
  path_->setObjectName(QStringLiteral("FlashPath"));
  path_->setMinimumWidth(360);
  auto* pick = new QPushButton(QStringLiteral("Выбрать..."), this);
  pick->setObjectName(QStringLiteral("PickFlashFile"));
  row->addWidget(path_);
  row->addWidget(pick);
  layout->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);

  picker_ = new QFileDialog(this, QStringLiteral("Файл расписания"));
  picker_->setAcceptMode(QFileDialog::AcceptOpen);
  picker_->setFileMode(QFileDialog::ExistingFile);
  picker_->setNameFilters({QStringLiteral("Flash-файлы (*.bin)"), QStringLiteral("Все файлы (*)")});

  connect(pick, &QPushButton::clicked, this, [this] { PickFlashFile(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString PlanEditorDialog::FlashPath() const { return path_->text(); }

void PlanEditorDialog::PickFlashFile() {
  const QString current = path_->text();
  if (!current.isEmpty()) {
    const QFileInfo start(current);
    picker_->setDirectory(start.absolutePath());
    picker_->selectFile(start.fileName());
  }
  if (picker_->exec() == QDialog::Accepted && !picker_->selectedFiles().isEmpty()) {
    path_->setText(QDir::toNativeSeparators(picker_->selectedFiles().first()));
  }
}

void PlanEditorDialog::accept() {
  // The path goes back in code page 1251; a path it cannot hold stays here.
  char32_t unmappable = 0;
  if (!Utf8ToCp1251(path_->text().toStdString(), &unmappable)) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Путь содержит символ %1, которого нет в кодовой "
                                        "странице 1251.")
                             .arg(QString::fromStdString(DescribeCharacter(unmappable))));
    return;
  }
  QDialog::accept();
}

}  // namespace l5::editor
