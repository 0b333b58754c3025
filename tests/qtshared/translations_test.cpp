// Qt's own texts (standard buttons, context menus) in Russian, whatever the
// system's locale.
#include "qtshared/translations.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace l5 {
namespace {

TEST(QtTranslations, StandardButtonsAndMenusReadInRussianWhateverTheLocale) {
  const QLocale before;
  // An English default makes the check meaningful: on a system set to Russian, the texts could
  // otherwise come out right through the locale alone.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Read before loading, since afterwards the answer would be non-null either way. It decides at
  // the end who owns the translator.
  const bool hadThem = InstalledQtTranslations() != nullptr;
  QTranslator* loaded = LoadQtTranslations();
  ASSERT_NE(loaded, nullptr) << "qtbase_ru.qm not found: the Qt translations package is missing";
  EXPECT_EQ(InstalledQtTranslations(), loaded);
  EXPECT_EQ(LoadQtTranslations(), loaded) << "installed once";

  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
            QStringLiteral("Отмена"));
  QLineEdit line(QStringLiteral("59,94"));
  std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
  QStringList items;
  for (const QAction* action : menu->actions()) {
    // A menu text may carry a mnemonic mark and, after a tab, its shortcut: "&Paste\tCtrl+V" is
    // kept as "Paste", so the whole-item comparisons below can match.
    if (!action->isSeparator())
      items << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
  }
  EXPECT_FALSE(items.contains(QStringLiteral("Select All")))
      << items.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(items.contains(QStringLiteral("Paste")))
      << items.join(QLatin1Char('|')).toStdString();

  // Deleting a QTranslator also takes it out of the application. One that was there before this
  // test stays for its other users.
  if (!hadThem) delete loaded;
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace l5
