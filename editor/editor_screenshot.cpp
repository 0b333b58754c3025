// Takes the editor's pictures for the README: the dialog with a plan for
// St Petersburg, on the whole screen of the (virtual) display it runs on.
// scripts/editor-screenshots runs it on Xvfb at 1024×768 and at 1366×768
// with a scale of 150 %.
//
// Usage: editor_screenshot picture|table OUTPUT.png
#include "editor/plan_editor_dialog.h"
#include "qtshared/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: editor_screenshot picture|table OUTPUT.png\n");
    return 2;
  }
  const QString view = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  l5::LoadQtTranslations();

  l5::editor::PlanEditorDialog dialog(QStringLiteral("C:\\Освещение\\улица-2027.bin"));
  dialog.SetToday(QDate(2026, 12, 10));
  dialog.NewPlan();
  // The town by name, as a user picks it: its name and Enter.
  auto* place = dialog.findChild<QLineEdit*>(QStringLiteral("Place"));
  place->setText(QStringLiteral("Санкт-Петербург"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(place, &enter);
  // Channel 2 on in the evening and the morning.
  auto* mode = dialog.findChild<QComboBox*>(QStringLiteral("Mode2"));
  mode->setCurrentIndex(2);
  dialog.findChild<QTimeEdit*>(QStringLiteral("FixedOn2"))->setTime(QTime(17, 0));
  dialog.findChild<QTimeEdit*>(QStringLiteral("FixedOff2"))->setTime(QTime(8, 0));
  // Channel 1 off from 01:00 to 05:00 but in the nights before days off, and
  // Russia's holidays, on which there is no cut-off.
  dialog.findChild<QCheckBox*>(QStringLiteral("CutOff1"))->setChecked(true);
  for (const char* night : {"CutOffNight1_fri", "CutOffNight1_sat"}) {
    dialog.findChild<QCheckBox*>(QString::fromLatin1(night))->setChecked(false);
  }
  dialog.findChild<QCheckBox*>(QStringLiteral("RussianHolidays"))->setChecked(true);
  // The year those settings make, before a row of it is chosen.
  dialog.RebuildNow();
  auto* table = dialog.findChild<QTableView*>(QStringLiteral("DayTable"));
  table->selectRow(175);  // 25 June, framed in the picture
  if (view == QLatin1String("table")) {
    dialog.findChild<QTabWidget*>(QStringLiteral("Views"))->setCurrentIndex(1);
  }
  dialog.move(0, 0);
  dialog.show();

  QTimer::singleShot(1500, [&] {
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    QCoreApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // exit, not quit: quit would close the dialog, which asks about the
    // unwritten plan.
    QCoreApplication::exit(screen.save(output) ? 0 : 1);
  });
  return app.exec();
}
