// bare_window: the yardstick for l5config's start-up. A plain Qt Widgets
// window with the same controls at the same sizes and with the same texts
// and pictures (a row of three tool buttons, a label, a line edit, a push
// button and a status bar), and nothing else: no form behind it, no font or
// colours of its own. bench/startup.sh times the two against each other.
#include "form/texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

#include "pictures/open.xpm"
#include "pictures/save.xpm"
#include "pictures/save_as.xpm"

namespace {

QToolButton* AddToolButton(QWidget* bar, const char* const* xpm, const char* hint) {
  auto* button = new QToolButton(bar);
  button->setIcon(QIcon(QPixmap(xpm)));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(23, 22);
  button->setToolTip(QString::fromUtf8(hint));
  bar->layout()->addWidget(button);
  return button;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8(l5::texts::kCaption));
  window.setFixedSize(466, 145);

  auto* bar = new QWidget(&window);
  bar->setGeometry(0, 0, window.width(), 29);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 2, 0, 0);
  row->setSpacing(8);
  row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddToolButton(bar, open_xpm, l5::texts::kOpenHint);
  AddToolButton(bar, save_xpm, l5::texts::kSaveHint);
  AddToolButton(bar, save_as_xpm, l5::texts::kSaveAsHint);

  auto* label = new QLabel(QString::fromUtf8(l5::texts::kLabel1), &window);
  label->setGeometry(32, 40, 162, 13);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(16, 64, 401, 19);
  auto* button = new QPushButton(QString::fromUtf8(l5::texts::kButton1), &window);
  button->setGeometry(424, 62, 25, 25);
  auto* status = new QStatusBar(&window);
  status->setGeometry(0, window.height() - 19, window.width(), 19);
  status->setSizeGripEnabled(false);
  status->addWidget(new QLabel(&window), 1);

  edit->setFocus();
  window.show();
  return QApplication::exec();
}
