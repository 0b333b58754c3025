#include "window/error_report.h"

#include "conversion/errors.h"
#include "qtshared/dialog_host.h"
#include "qtshared/strings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace l5 {
namespace {

QString ProgramFile() {
  const QString path = QCoreApplication::applicationFilePath();
  return path.isEmpty() ? QStringLiteral("l5config") : QFileInfo(path).fileName();
}

QString MessageOf(const std::exception& error) { return FromLibrary(error.what()); }

void Show(DialogHost& host, QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  host.Ask(box);
}

}  // namespace

QString ReportCaption(const QString& programFile) {
  QString name = QFileInfo(programFile).fileName();
  name = name.left(name.indexOf(QLatin1Char('.'))).toLower();  // left(-1) keeps it all
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

QString ReportText(const QString& text) {
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) return text + QLatin1Char('.');
  return text;
}

QString ErrorKind(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return QString::fromLatin1(known->Kind());
  if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("OutOfMemory");
  return QStringLiteral("Exception");
}

void ShowErrorReport(DialogHost& host, QWidget* parent, const std::exception& error) {
  Show(host, parent, ReportCaption(ProgramFile()), ReportText(MessageOf(error)));
}

void ShowApplicationError(DialogHost& host, const std::exception& error) {
  Show(host, nullptr, QStringLiteral("Application Error"),
       QStringLiteral("Exception %1 in module %2.\n%3")
           .arg(ErrorKind(error), ProgramFile(), ReportText(MessageOf(error))));
}

}  // namespace l5
