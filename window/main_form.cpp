#include "window/main_form.h"

#include "conversion/file_io.h"
#include "conversion/plan_file.h"
#include "conversion/save_plan.h"
#include "window/error_report.h"
#include "window/fonts.h"
#include "window/image_list.h"
#include "qtshared/strings.h"
#include "bridge/plan_editor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace l5 {
namespace {

const QColor kFormColour(50, 48, 99);
const QColor kBarColour(255, 255, 210);

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

TToolBar::TToolBar(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 0);  // below the line along the top
  row->setSpacing(0);
  row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBackground(this, kBarColour);
}

void TToolBar::AddWidget(QWidget* widget) { layout()->addWidget(widget); }

void TToolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBarColour);
  // An etched line along the top edge: shadow, then highlight.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 1, width() - 1, 1);
}

namespace {

// Whether the font's family has a bold cut of its own; Qt reports bold for
// a face it would embolden, but does not always draw it so.
bool HasBoldCut(const QFont& font) {
  const QString family = QFontInfo(font).family();
#if QT_VERSION_MAJOR >= 6
  const QStringList styles = QFontDatabase::styles(family);
  auto weightOf = [&](const QString& style) { return QFontDatabase::weight(family, style); };
#else
  QFontDatabase database;
  const QStringList styles = database.styles(family);
  auto weightOf = [&](const QString& style) { return database.weight(family, style); };
#endif
  for (const QString& style : styles) {
    if (weightOf(style) >= QFont::DemiBold) return true;
  }
  return false;
}

}  // namespace

void TLabel::paintEvent(QPaintEvent* event) {
  if (!font().bold() || HasBoldCut(font())) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area = contentsRect();
  painter.drawText(area, static_cast<int>(alignment()), text());
  painter.drawText(area.translated(1, 0), static_cast<int>(alignment()), text());
}

TForm1::TForm1(DialogHost& dialogs, QWidget* parent)
    : QWidget(parent),
      OpenDialog1(this, TFileDialog::Purpose::Open),
      SaveDialog1(this, TFileDialog::Purpose::Save),
      dialogs_(dialogs) {
  SetUpForm();
  CreateToolBar();
  CreatePathBox();
  CreateStatusBar();
  ConnectHandlers();
  FormCreate();
}

void TForm1::SetUpForm() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Конфигуратор планов переключений для \"Люмагон-5\""));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(466, 145);
  RegisterFormFont();
  setFont(FormFont());
  SetBackground(this, kFormColour);
}

QWidget* TForm1::AddSeparator(const char* name, int width) {
  auto* separator = new QWidget(ToolBar1);
  separator->setObjectName(QLatin1String(name));
  separator->setFixedSize(width, 22);
  ToolBar1->AddWidget(separator);
  return separator;
}

QToolButton* TForm1::AddToolButton(const char* name, int image, const QString& hint) {
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(QLatin1String(name));
  button->setIcon(QIcon(ImageList1[image]));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(23, 22);
  button->setAutoRaise(false);  // raised, not flat
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  ToolBar1->AddWidget(button);
  return button;
}

void TForm1::CreateToolBar() {
  ToolBar1 = new TToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setGeometry(0, 0, width(), 29);
  ToolButton6 = AddSeparator("ToolButton6", 8);
  ToolButton1 = AddToolButton("ToolButton1", 2, QStringLiteral("Открыть"));
  ToolButton2 = AddSeparator("ToolButton2", 34);
  ToolButton3 = AddToolButton("ToolButton3", 0, QStringLiteral("Сохранить"));
  ToolButton4 = AddSeparator("ToolButton4", 8);
  ToolButton5 = AddToolButton("ToolButton5", 4, QStringLiteral("Сохранить как"));
}

void TForm1::CreatePathBox() {
  Label1 = new TLabel(QStringLiteral("Файл плана переключений"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(32, 40, 162, 13);
  QFont bold = font();
  bold.setBold(true);
  Label1->setFont(bold);
  QPalette labelPalette = Label1->palette();
  labelPalette.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(labelPalette);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(16, 64, 401, 19);
  // Flat: a single dark line instead of a sunken frame.
  Edit1->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background: white; "
                                      "padding: 0px 1px; }"));
  Edit1->installEventFilter(this);

  Button1 = new QPushButton(QStringLiteral("..."), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(424, 62, 25, 25);
  Button1->setAutoDefault(false);

  setTabOrder(Edit1, Button1);
  Edit1->setFocus();
}

void TForm1::CreateStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setGeometry(0, height() - 19, width(), 19);
  StatusBar1->setSizeGripEnabled(false);
  SetBackground(StatusBar1, kBarColour);
  // One panel; being the last, it runs to the right edge.
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(QStringLiteral("StatusPanel1"));
  statusPanel_->setMinimumWidth(50);
  StatusBar1->addWidget(statusPanel_, 1);
}

void TForm1::ConnectHandlers() {
  connect(ToolButton1, &QToolButton::clicked, this, [this] { Guarded([this] { ToolButton1Click(); }); });
  connect(ToolButton3, &QToolButton::clicked, this, [this] { Guarded([this] { ToolButton3Click(); }); });
  connect(ToolButton5, &QToolButton::clicked, this, [this] { Guarded([this] { ToolButton5Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { Edit1Change(); }); });
}

template <typename Command>
void TForm1::Guarded(Command command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowErrorReport(dialogs_, this, error);
  } catch (...) {
    ShowErrorReport(dialogs_, this, std::runtime_error("Unknown error"));
  }
}

QString TForm1::StatusText() const { return statusPanel_->text(); }

void TForm1::SetStatus(const QString& text) { statusPanel_->setText(text); }

void TForm1::FormCreate() {
  AppDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

void TForm1::AfterConstruction(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  const QString planPath = arguments.at(1);
  if (FileExists(ToLibrary(planPath))) OpenPlan(planPath);
}

void TForm1::OpenPlan(const QString& planPath) {
  const QString flashPath = FromLibrary(ReadPlanHeader(ToLibrary(planPath)));
  Edit1->setText(flashPath);
  SetStatus(QStringLiteral("Открыт файл: ") + planPath);
  OpenDialog1.FileName = planPath;
  Modified = false;  // last: putting a new text into Edit1 has just set it
}

void TForm1::SaveTo(const QString& destPath) {
  if (!SavePlan(ToLibrary(destPath), ToLibrary(Edit1->text()))) return;
  SetStatus(QStringLiteral("Файл ") + destPath + QStringLiteral(" сохранен"));
  OpenDialog1.FileName = destPath;
  Modified = false;
}

void TForm1::ToolButton1Click() {
  if (OpenDialog1.Execute(dialogs_) && FileExists(ToLibrary(OpenDialog1.FileName))) {
    OpenPlan(OpenDialog1.FileName);
  }
}

void TForm1::ToolButton3Click() {
  if (FileExists(ToLibrary(CurrentPlanPath()))) {
    SaveTo(CurrentPlanPath());
  } else {
    ToolButton5Click();
  }
}

void TForm1::ToolButton5Click() {
  if (SaveDialog1.Execute(dialogs_)) SaveTo(SaveDialog1.FileName);
}

void TForm1::Edit1Change() { Modified = true; }

void TForm1::Edit1DblClick() { ChooseFlashFile(); }

void TForm1::Button1Click() { ChooseFlashFile(); }

void TForm1::ChooseFlashFile() {
  const std::string chosen =
      RunPlanEditor(ToLibrary(AppDir + QLatin1String(kPlanEditorLibrary)), ToLibrary(Edit1->text()));
  Edit1->setText(FromLibrary(chosen));  // replaced even when empty
  Modified = true;                      // set even when nothing changed
}

bool TForm1::FormClose() {
  if (!Modified) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                  QStringLiteral("Сохранить файл?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (dialogs_.Ask(box)) {
    case QMessageBox::Yes:
      // Closes afterwards whether or not anything was saved; an error
      // thrown here keeps the window open with its changes.
      ToolButton3Click();
      return true;
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  Guarded([&] { mayClose = FormClose(); });
  event->setAccepted(mayClose);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick) {
    Guarded([this] { Edit1DblClick(); });
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
      setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                      screen->availableGeometry()));
    }
  }
  QWidget::showEvent(event);
}

}  // namespace l5
