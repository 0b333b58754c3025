#include "qtshared/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace l5 {
namespace {

// Found by name, so that the editor library, which links its own copy of
// this code, sees what the window installed.
const char* const kName = "l5QtRussianTranslations";

QString TranslationsFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
  return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

}  // namespace

QTranslator* InstalledQtTranslations() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return nullptr;
  return application->findChild<QTranslator*>(QString::fromLatin1(kName),
                                              Qt::FindDirectChildrenOnly);
}

QTranslator* LoadQtTranslations() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return nullptr;
  if (QTranslator* installed = InstalledQtTranslations()) return installed;
  const QStringList folders = {TranslationsFolder(), QCoreApplication::applicationDirPath() +
                                                         QStringLiteral("/translations")};
  auto* translator = new QTranslator(application);
  translator->setObjectName(QString::fromLatin1(kName));
  for (const QString& folder : folders) {
    for (const char* file : {"qtbase_ru", "qt_ru"}) {
      if (translator->load(QString::fromLatin1(file), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator;
      }
    }
  }
  delete translator;
  return nullptr;
}

}  // namespace l5
