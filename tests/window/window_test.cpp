// The Qt window itself: its layout and colours, its modal boxes, the program
// as a process, and the stand-in editor it opens. Its behaviour runs
// in tests/form/window_behaviour_test.cpp through qt_window_driver.cpp.
#include "form/error_report.h"
#include "tests/form/fake_form_dialogs.h"
#include "tests/qtshared/fake_dialogs.h"
#include "tests/support/test_support.h"
#include "window/application.h"
#include "window/form_dialogs.h"
#include "window/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace l5 {
namespace {

using test::FakeDialogs;

QString Q(const std::string& text) { return QString::fromStdString(text); }

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { form->show(); }

  test::TempDir dir;
  FakeDialogs dialogs;
  QtFormDialogs boxes{dialogs};
  std::unique_ptr<MainWindow> form =
      std::make_unique<MainWindow>(boxes, QCoreApplication::applicationFilePath());
};

TEST_F(WindowTest, StartUpThatCannotOpenItsArgumentShowsApplicationErrorAndExits1) {
  test::WriteBytes(dir / "short.l5s", {1, 2});
  MainWindow starting(boxes, QCoreApplication::applicationFilePath());
  EXPECT_FALSE(StartConfigurator(starting, {"l5config", Q(dir / "short.l5s")}));
  EXPECT_FALSE(starting.isVisible());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const test::ShownBox& box = dialogs.boxes[0];
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QStringList{"OK"});
  EXPECT_EQ(box.text, "Exception PlanFileError in module " +
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                          ".\nInvalid timer plan file \"" + Q(dir / "short.l5s") +
                          "\": it is 2 bytes long, too short for its header (4 bytes)");

  EXPECT_EQ(RunConfigurator({"l5config", Q(dir / "short.l5s")}, dialogs), 1);
}

TEST_F(WindowTest, TheSaveQuestionAndTheErrorReportLookAsTheyShould) {
  dialogs.boxAnswers = {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes};
  EXPECT_EQ(boxes.AskToSave(), SaveAnswer::Cancel);
  EXPECT_EQ(boxes.AskToSave(), SaveAnswer::No);
  EXPECT_EQ(boxes.AskToSave(), SaveAnswer::Yes);
  ASSERT_EQ(dialogs.boxes.size(), 3u);
  const test::ShownBox& box = dialogs.boxes[0];
  EXPECT_EQ(box.caption, "Confirm");
  EXPECT_EQ(box.text, "Сохранить файл?");
  EXPECT_EQ(box.icon, QMessageBox::Question);
  EXPECT_EQ(box.buttons, (QStringList{"&No", "&Yes", "Cancel"}));
  EXPECT_EQ(box.defaultButton, "&Yes");
  EXPECT_EQ(box.escapeButton, "Cancel");

  boxes.ShowErrorReport("L5config", "Disk full.");
  ASSERT_EQ(dialogs.boxes.size(), 4u);
  EXPECT_EQ(dialogs.boxes[3].caption, "L5config");
  EXPECT_EQ(dialogs.boxes[3].text, "Disk full.");
  EXPECT_EQ(dialogs.boxes[3].icon, QMessageBox::Critical);
  EXPECT_EQ(dialogs.boxes[3].buttons, QStringList{"OK"});
}

TEST_F(WindowTest, ClosingAsksThroughTheRealBox) {
  form->Edit1->setText("typed");
  dialogs.boxAnswers = {QMessageBox::Cancel};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Сохранить файл?");
}

TEST(Program, AnswersVersionAndHelpWithoutADisplay) {
  const struct {
    const char* option;
    const char* starts;
  } cases[] = {{"--version", "l5config 1.0.0.4\n"},
               {"--help", "Usage: l5config [PLAN.l5s]\n"},
               {"-h", "Usage: l5config [PLAN.l5s]\n"}};
  for (const auto& c : cases) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    program.setProcessEnvironment(environment);
    program.start(L5CONFIG_PROGRAM, {c.option});
    ASSERT_TRUE(program.waitForFinished(10000)) << c.option;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
    EXPECT_EQ(program.exitCode(), 0) << c.option;
    EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.starts)) << c.option;
  }
}

TEST_F(WindowTest, FormMatchesItsLayout) {
  EXPECT_EQ(form->windowTitle(), "Конфигуратор планов переключений для \"Люмагон-5\"");
  EXPECT_EQ(form->size(), QSize(466, 145));
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed border";
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(form->windowIcon().isNull());

  EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 0, 466, 29));
  EXPECT_EQ(form->ToolButton6->width(), 8);
  EXPECT_EQ(form->ToolButton2->width(), 34);
  EXPECT_EQ(form->ToolButton4->width(), 8);
  for (QToolButton* button : {form->ToolButton1, form->ToolButton3, form->ToolButton5}) {
    EXPECT_EQ(button->size(), QSize(23, 22));
    EXPECT_FALSE(button->autoRaise()) << "raised, not flat";
  }
  EXPECT_EQ(form->ToolButton1->x(), 8);
  EXPECT_EQ(form->ToolButton3->x(), 8 + 23 + 34);
  EXPECT_EQ(form->ToolButton5->x(), 8 + 23 + 34 + 23 + 8);
  EXPECT_EQ(form->ToolButton1->toolTip(), "Открыть");
  EXPECT_EQ(form->ToolButton3->toolTip(), "Сохранить");
  EXPECT_EQ(form->ToolButton5->toolTip(), "Сохранить как");

  EXPECT_EQ(form->Label1->text(), "Файл плана переключений");
  EXPECT_EQ(form->Label1->geometry(), QRect(32, 40, 162, 13));
  EXPECT_TRUE(form->Label1->font().bold());
  EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(form->Edit1->geometry(), QRect(16, 64, 401, 19));
  EXPECT_EQ(form->Button1->geometry(), QRect(424, 62, 25, 25));
  EXPECT_EQ(form->Button1->text(), "...");
  EXPECT_EQ(form->Edit1->nextInFocusChain(), form->Button1) << "tab order";
  EXPECT_EQ(form->font().family(), "MS Sans Serif");
  EXPECT_EQ(form->font().pointSize(), 8);

  EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 126, 466, 19));
  EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
  EXPECT_EQ(form->StatusText(), "");
}

TEST_F(WindowTest, FileDialogsShareTheirSettings) {
  dialogs.fileAnswers = {std::nullopt, std::nullopt};
  QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
  QTest::mouseClick(form->ToolButton5, Qt::LeftButton);
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs.fileDialogs[0].mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(dialogs.fileDialogs[1].mode, QFileDialog::AcceptSave);
  for (const test::ShownFileDialog& shown : dialogs.fileDialogs) {
    EXPECT_EQ(shown.filters, QStringList{"План переключений Люмагона-5 (*.l5s)"});
    EXPECT_EQ(shown.suffix, "l5s");
    EXPECT_FALSE(shown.confirmsOverwrite);
    EXPECT_EQ(shown.fileMode, QFileDialog::AnyFile) << "commands test for existence themselves";
    EXPECT_TRUE(shown.resizable);
    EXPECT_EQ(shown.startFile, "");
  }
}

TEST_F(WindowTest, GrabShowsTheColoursWhereTheyBelong) {
  const QImage image = form->grab().toImage();
  ASSERT_EQ(image.size(), QSize(466, 145));
  EXPECT_EQ(QColor(image.pixel(5, 100)), QColor(50, 48, 99)) << "form";
  EXPECT_EQ(QColor(image.pixel(300, 15)), QColor(255, 255, 210)) << "toolbar";
  EXPECT_EQ(QColor(image.pixel(300, 136)), QColor(255, 255, 210)) << "status bar";
  EXPECT_EQ(QColor(image.pixel(300, 72)), QColor(Qt::white)) << "path box";
  EXPECT_NE(QColor(image.pixel(300, 0)), QColor(255, 255, 210)) << "line along the toolbar's top";
}

TEST_F(WindowTest, Label1KeepsEachLettersGapWithinItsWidth) {
  // Drawn bold: each letter takes one pixel more than in the regular face
  // (the face's own bold cut, where it has one, is at least as wide).
  QFont regular = form->Label1->font();
  regular.setBold(false);
  const QString text = form->Label1->text();
  const int drawn = QFontMetrics(regular).horizontalAdvance(text) + text.size();
  EXPECT_LE(drawn, form->Label1->width());

  // No column of the label's text is filled across letters: between each
  // pair of letters at least one column stays background.
  const QImage image = form->Label1->grab().toImage();
  int inkColumns = 0, gaps = 0;
  bool inInk = false;
  for (int x = 0; x < image.width(); ++x) {
    bool ink = false;
    for (int y = 0; y < image.height(); ++y) {
      if (QColor(image.pixel(x, y)).lightness() > 200) ink = true;
    }
    if (ink) ++inkColumns;
    if (inInk && !ink) ++gaps;
    inInk = ink;
  }
  EXPECT_GT(inkColumns, 0) << "the label draws its text";
  // "Файл плана переключений": 21 letters in 3 words; letters drawn as one
  // run would leave only the word gaps.
  EXPECT_GE(gaps, 15);
}

// Runs `answer` on the first modal window that opens while `action` runs.
void AnswerModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer) {
  bool answered = false;
  std::function<void()> poll = [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answered = true;
      answer(modal);
    } else {
      QTimer::singleShot(10, poll);
    }
  };
  QTimer::singleShot(0, poll);
  action();
  EXPECT_TRUE(answered) << "no modal window opened";
}

TEST(WindowWithStandIn, TheStandInEditorOpensItsDialog) {
  test::FakeFormDialogs answers;
  MainWindow form(answers, QCoreApplication::applicationFilePath());  // lumsked.dll is beside it
  form.show();
  form.Edit1->setText("C:\\p\\x.bin");
  QString shownPath;
  AnswerModal([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
              [&](QWidget* modal) {
                EXPECT_EQ(modal->objectName(), "PlanEditorDialog");
                auto* path = modal->findChild<QLineEdit*>("FlashPath");
                ASSERT_NE(path, nullptr);
                shownPath = path->text();
                path->setText("D:\\Планы\\город.bin");
                static_cast<QDialog*>(modal)->accept();
              });
  EXPECT_EQ(shownPath, "C:\\p\\x.bin");
  EXPECT_EQ(form.Edit1->text(), "D:\\Планы\\город.bin");

  AnswerModal([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); },
              [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(form.Edit1->text(), "D:\\Планы\\город.bin") << "cancelling returns the path unchanged";
  EXPECT_TRUE(answers.reports.empty());
}

}  // namespace
}  // namespace l5
