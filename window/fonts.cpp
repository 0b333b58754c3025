#include "window/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace l5 {

void RegisterFormFont() {
  static const bool registered = [] {
    const QString wineFont = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    return QFile::exists(wineFont) && QFontDatabase::addApplicationFont(wineFont) >= 0;
  }();
  (void)registered;
}

QFont FormFont() {
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace l5
