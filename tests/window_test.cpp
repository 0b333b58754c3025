// Drives the real window headless, through its controls and handlers.
#include "conversion/file_io.h"
#include "conversion/flash_file.h"
#include "conversion/plan_file.h"
#include "tests/fake_dialogs.h"
#include "tests/test_support.h"
#include "window/application.h"
#include "window/error_report.h"
#include "window/main_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

namespace l5 {
namespace {

using test::Bytes;
using test::FakeDialogs;

// Runs the form's commands against real files in a temporary folder, with scripted answers in
// place of file dialogs and message boxes. Tests queue answers in `dialogs`, act through clicks,
// keys or close(), and then compare the form's text, status, Modified and current plan path with
// what is on disk and which boxes were shown. The later tests check the error report's wording,
// the layout, the colours and the pictures. Answers must be queued before the action, because the
// dialogs are asked for while it runs.
QString Q(const std::string& text) { return QString::fromStdString(text); }

class WindowTest : public testing::Test {
 protected:
  // The flash file is put on disk here because saving needs one that exists; tests that expect no
  // output therefore still find x.bin in the folder listing.
  void SetUp() override {
    form = std::make_unique<TForm1>(dialogs);
    form->show();
    flash = Q(dir / "x.bin");
    test::WriteBytes(dir / "x.bin", test::WorkedFlashFile());
  }

  // A timer plan file whose header names `flashPath`.
  QString WritePlan(const std::string& name, const std::string& flashPath) {
    // Only the path in the header matters to these tests, so the plan itself stays default-built.
    TYearPlan empty;
    test::WriteBytes(dir / name, EncodePlanFile(empty, flashPath));
    return Q(dir / name);
  }

  // Reads the plan back from disk, so a check shows what was really written and not what the form
  // believes.
  QString HeaderOf(const QString& plan) { return Q(ReadPlanHeader(plan.toStdString())); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  bool Close() { return form->close(); }

  // The form is declared after the folder and the dialogs, so it is destroyed before either of
  // them.
  test::TempDir dir;
  FakeDialogs dialogs;
  std::unique_ptr<TForm1> form;
  QString flash;
};

TEST_F(WindowTest, StartsWithThePlanNamedOnTheCommandLine) {
  const QString plan = WritePlan("p.l5s", "D:\\планы\\x.bin");
  // As in a real argument list, the first entry is the program and the second is the plan to open.
  form->AfterConstruction({"l5config", plan});
  EXPECT_EQ(form->Edit1->text(), "D:\\планы\\x.bin");
  EXPECT_EQ(form->StatusText(), "Открыт файл: " + plan);
  EXPECT_EQ(form->CurrentPlanPath(), plan);
  EXPECT_FALSE(form->Modified);
  EXPECT_TRUE(Close()) << "nothing to save, nothing asked";
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, StartIgnoresAMissingArgumentOrFile) {
  // A folder with the plan suffix exists but is no file to read, so it must be passed over just
  // like a missing one.
  std::filesystem::create_directory(dir / "folder.l5s");
  for (const QStringList& arguments :
       {QStringList{"l5config"}, QStringList{"l5config", Q(dir / "none.l5s")},
        QStringList{"l5config", Q(dir / "folder.l5s")}}) {
    form->AfterConstruction(arguments);
  }
  EXPECT_EQ(form->Edit1->text(), "");
  EXPECT_EQ(form->StatusText(), "");
  EXPECT_FALSE(form->Modified);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, StartUpThatCannotOpenItsArgumentEndsWithCode1) {
  // Two bytes cannot hold the 4-byte header, so the file exists but decoding it fails.
  test::WriteBytes(dir / "short.l5s", {1, 2});
  TForm1 starting(dialogs);
  dialogs.boxAnswers = {QMessageBox::Ok};
  // Start-up failure has its own report: a fixed caption and a text naming the exception and
  // module, unlike the reports for failed commands once the window is in use. The window must not
  // appear.
  EXPECT_FALSE(StartConfigurator(starting, {"l5config", Q(dir / "short.l5s")}, dialogs));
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

  // The same failure through the outer entry point, which turns it into the exit code. It shows
  // its own box and so needs its own answer.
  dialogs.boxAnswers = {QMessageBox::Ok};
  EXPECT_EQ(RunConfigurator({"l5config", Q(dir / "short.l5s")}, dialogs), 1);
}

TEST_F(WindowTest, TypingThenClosingAsksAndCancelKeepsTheWindow) {
  // Real key events are used here, so Modified is set the way a user's typing sets it.
  QTest::keyClicks(form->Edit1, "abc");
  EXPECT_TRUE(form->Modified);
  dialogs.boxAnswers = {QMessageBox::Cancel};
  EXPECT_FALSE(Close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->Edit1->text(), "abc");
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  const test::ShownBox& box = dialogs.boxes[0];
  EXPECT_EQ(box.caption, "Confirm");
  EXPECT_EQ(box.text, "Сохранить файл?");
  EXPECT_EQ(box.icon, QMessageBox::Question);
  // The ampersands mark the keyboard shortcuts and are part of the compared text; Cancel has none.
  EXPECT_EQ(box.buttons, (QStringList{"&No", "&Yes", "Cancel"}));
  EXPECT_EQ(box.defaultButton, "&Yes");
  EXPECT_EQ(box.escapeButton, "Cancel");

  // Cancel left Modified set, so the second close asks again.
  dialogs.boxAnswers = {QMessageBox::No};
  EXPECT_TRUE(Close()) << "No closes without saving";
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"x.bin"});
}

TEST_F(WindowTest, SaveWithoutAPlanPathFallsThroughToSaveAs) {
  form->Edit1->setText(flash);
  // std::nullopt stands for a file dialog the user cancelled.
  dialogs.fileAnswers = {std::nullopt};
  Click(form->ToolButton3);
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].mode, QFileDialog::AcceptSave);
  EXPECT_EQ(form->StatusText(), "") << "a cancelled dialog changes nothing";
  EXPECT_TRUE(form->Modified);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"x.bin"});
}

TEST_F(WindowTest, SaveWithoutAnExistingFlashFileWritesNothing) {
  form->Edit1->setText(Q(dir / "none.bin"));
  // Setting the text marked the form as modified; clearing it shows that a Save which does nothing
  // does not set it either.
  form->Modified = false;
  // An answer is ready, so a dialog alone could not explain the missing p.l5s: the command itself
  // must write nothing when the flash file does not exist.
  dialogs.fileAnswers = {Q(dir / "p.l5s")};
  Click(form->ToolButton3);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"x.bin"});
  EXPECT_EQ(form->StatusText(), "");
  EXPECT_FALSE(form->Modified);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, SaveAsMakesTheFileCurrentForSaveAndOpen) {
  form->Edit1->setText(flash);
  const QString plan = Q(dir / "p.l5s");
  // With no current plan yet, the path chosen here becomes the current one, which the two steps
  // below rely on.
  dialogs.fileAnswers = {plan};
  Click(form->ToolButton5);
  EXPECT_EQ(HeaderOf(plan), flash);
  EXPECT_EQ(form->StatusText(), "Файл " + plan + " сохранен");
  EXPECT_EQ(form->CurrentPlanPath(), plan);
  EXPECT_FALSE(form->Modified);

  // The next Save writes there without a dialog.
  test::WriteBytes(dir / "y.bin", test::WorkedFlashFile());
  form->Edit1->setText(Q(dir / "y.bin"));
  Click(form->ToolButton3);
  // Still the single dialog from Save As, so Save took the remembered path.
  EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(HeaderOf(plan), Q(dir / "y.bin"));

  // The Open dialog starts from it.
  dialogs.fileAnswers = {std::nullopt};
  Click(form->ToolButton1);
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs.fileDialogs[1].mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(dialogs.fileDialogs[1].startFile, plan);
}

TEST_F(WindowTest, OpenPutsTheFlashPathInThePathBox) {
  const QString plan = WritePlan("p.l5s", "C:\\p\\x.bin");
  // Typing first sets Modified, so the check below proves that Open clears it.
  QTest::keyClicks(form->Edit1, "typed");
  dialogs.fileAnswers = {plan};
  Click(form->ToolButton1);
  EXPECT_EQ(form->Edit1->text(), "C:\\p\\x.bin");
  EXPECT_EQ(form->StatusText(), "Открыт файл: " + plan);
  EXPECT_FALSE(form->Modified) << "Open clears Modified without asking";
  EXPECT_TRUE(dialogs.boxes.empty());

  // The dialog accepts names that do not exist, so the command has to test for the file. The
  // status still names the plan opened before.
  dialogs.fileAnswers = {Q(dir / "none.l5s")};
  Click(form->ToolButton1);
  EXPECT_EQ(form->StatusText(), "Открыт файл: " + plan) << "a missing file does nothing";
}

TEST_F(WindowTest, ClosingWithYesAndACancelledSaveAsEndsWithoutSaving) {
  form->Edit1->setText(flash);
  dialogs.boxAnswers = {QMessageBox::Yes};
  dialogs.fileAnswers = {std::nullopt};
  // A cancelled Save As does not hold the window open, although the change is lost. Only Cancel in
  // the question, or a save that fails with an error, keeps it open in these tests.
  EXPECT_TRUE(Close());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"x.bin"});
}

TEST_F(WindowTest, ClosingWithYesSavesToTheCurrentPlan) {
  // The header starts with another path, so finding `flash` there afterwards proves that closing
  // rewrote the file.
  const QString plan = WritePlan("p.l5s", "old.bin");
  form->AfterConstruction({"l5config", plan});
  form->Edit1->setText(flash);
  // No file answer is queued: the plan opened at the start is the current one, so saving needs no
  // dialog.
  dialogs.boxAnswers = {QMessageBox::Yes};
  EXPECT_TRUE(Close());
  EXPECT_EQ(HeaderOf(plan), flash);
}

TEST_F(WindowTest, AFailedSaveOnClosingReportsAndKeepsTheWindowOpen) {
  form->Edit1->setText(flash);
  // The parent folders do not exist, so creating the file fails after the dialog has been
  // answered.
  const QString dest = Q(dir / "no/such/p.l5s");
  // Answers are given in the order the boxes appear: first the save question, then the error
  // report.
  dialogs.boxAnswers = {QMessageBox::Yes, QMessageBox::Ok};
  dialogs.fileAnswers = {dest};
  EXPECT_FALSE(Close());
  EXPECT_TRUE(form->isVisible());
  // Modified survives the failure, which is why the next close asks again and brings the count to
  // three boxes.
  EXPECT_TRUE(form->Modified);
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  const test::ShownBox& report = dialogs.boxes[1];
  EXPECT_EQ(report.caption, ReportCaption(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(report.icon, QMessageBox::Critical);
  EXPECT_EQ(report.buttons, QStringList{"OK"});
  EXPECT_EQ(report.text, "Cannot create file \"" + dest + "\". No such file or directory.");

  dialogs.boxAnswers = {QMessageBox::No};
  EXPECT_TRUE(Close()) << "the next close asks again";
  EXPECT_EQ(dialogs.boxes.size(), 3u);
}

TEST_F(WindowTest, AnOpenThatFailsChangesNothingButThePlanPath) {
  form->Edit1->setText("kept");
  // The fourth byte promises a path of 200 bytes, but only one byte follows the 4-byte header,
  // hence "ends after 5" in the report.
  test::WriteBytes(dir / "short.l5s", {9, 9, 9, 200, 1});
  dialogs.fileAnswers = {Q(dir / "short.l5s")};
  dialogs.boxAnswers = {QMessageBox::Ok};
  Click(form->ToolButton1);
  EXPECT_EQ(form->Edit1->text(), "kept");
  EXPECT_EQ(form->StatusText(), "");
  EXPECT_TRUE(form->Modified);
  // The chosen path becomes the current plan before the file is read, so it stays set even though
  // reading failed. Text, status and Modified change only after a successful read.
  EXPECT_EQ(form->CurrentPlanPath(), Q(dir / "short.l5s"));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Invalid timer plan file \"" + Q(dir / "short.l5s") +
                                       "\": its header holds a path of 200 bytes, but the file "
                                       "ends after 5.");
}

TEST_F(WindowTest, AnOpenThatCannotOpenTheFileReportsTheSystemsError) {
  // The file exists when Open looks, and is gone when it is read.
  static std::string vanishing;
  // The string is static so that the hook's lambda can use it without a capture.
  vanishing = dir / "gone.l5s";
  WritePlan("gone.l5s", "x.bin");
  // The hook runs between Open's check that the file exists and the read itself, which makes the
  // race repeatable. Comparing the path leaves reads of other files alone.
  test_hooks::BeforeReading = [](const std::string& path) {
    if (path == vanishing) std::filesystem::remove(path);
  };
  form->Edit1->setText("kept");
  dialogs.fileAnswers = {Q(vanishing)};
  dialogs.boxAnswers = {QMessageBox::Ok};
  Click(form->ToolButton1);
  // Reset before the first ASSERT, which returns from the test when it fails and would leave the
  // hook in place for later tests.
  test_hooks::BeforeReading = nullptr;
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot open file \"" + Q(vanishing) + "\". " +
                                       Q(test::kNoSuchFile) + ".");
  EXPECT_EQ(dialogs.boxes[0].caption, ReportCaption(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(form->Edit1->text(), "kept");
  EXPECT_EQ(form->StatusText(), "");
  EXPECT_TRUE(form->Modified);
}

TEST_F(WindowTest, ConversionRefusalsReachTheErrorReport) {
  form->Edit1->setText(flash);
  dialogs.fileAnswers = {flash};  // saving over the flash file itself
  dialogs.boxAnswers = {QMessageBox::Ok};
  Click(form->ToolButton5);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_TRUE(dialogs.boxes[0].text.startsWith("Cannot save \"" + flash + "\": it is the flash file"));
  // The bytes are compared because the refusal has to come before anything is written: the flash
  // file is the input as well as the target.
  EXPECT_EQ(test::ReadBytes(dir / "x.bin"), test::WorkedFlashFile());
  EXPECT_EQ(form->StatusText(), "");
}

TEST(Program, AnswersVersionWithoutADisplay) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without either variable a program that started its window system first would have no display
  // to use, so the version must be answered before that.
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("DISPLAY");
  program.setProcessEnvironment(environment);
  program.start(L5CONFIG_PROGRAM, {"--version"});
  // Waits at most ten seconds, so a program that hangs fails the test and does not block the run.
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(program.readAllStandardOutput(), "l5config 1.0.0.4\n");
}

TEST(ErrorReport, CaptionAndPeriodRule) {
  // The caption drops the folder, cuts at the first dot, makes the first letter a capital and the
  // rest small: "L5CONFIG.EXE.bak" becomes "L5CONFIG" and then "L5config". An empty name stays
  // empty.
  const std::pair<const char*, const char*> captions[] = {
      {"l5config.exe", "L5config"}, {"/usr/bin/l5config", "L5config"},
      {"L5CONFIG.EXE.bak", "L5config"}, {"window_tests", "Window_tests"}, {"", ""}};
  for (const auto& [file, caption] : captions) EXPECT_EQ(ReportCaption(file), caption) << file;

  // The cases show a period added after a letter, Cyrillic included, after a digit and after "?".
  // Text ending in a period, "!", "-", a closing bracket or a quote is left alone, and so is empty
  // text.
  const std::pair<const char*, const char*> texts[] = {
      {"Disk full", "Disk full."},   {"Done.", "Done."},         {"(5 bytes)", "(5 bytes)"},
      {"\"a\"", "\"a\""},            {"Нет доступа", "Нет доступа."}, {"Why?", "Why?."},
      {"Stop!", "Stop!"},            {"a-", "a-"},               {"", ""},
      {"error 7", "error 7."}};
  for (const auto& [text, shown] : texts) EXPECT_EQ(ReportText(text), shown) << text;
}

TEST_F(WindowTest, FormMatchesItsLayout) {
  EXPECT_EQ(form->windowTitle(), "Конфигуратор планов переключений для \"Люмагон-5\"");
  EXPECT_EQ(form->size(), QSize(466, 145));
  // Equal minimum and maximum sizes are what stop the window from being resized.
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed border";
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(form->windowIcon().isNull());

  EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 0, 466, 29));
  // These three are the gaps between the command buttons, so their widths feed the positions
  // checked below.
  EXPECT_EQ(form->ToolButton6->width(), 8);
  EXPECT_EQ(form->ToolButton2->width(), 34);
  EXPECT_EQ(form->ToolButton4->width(), 8);
  for (QToolButton* button : {form->ToolButton1, form->ToolButton3, form->ToolButton5}) {
    EXPECT_EQ(button->size(), QSize(23, 22));
    EXPECT_FALSE(button->autoRaise()) << "raised, not flat";
  }
  EXPECT_EQ(form->ToolButton1->x(), 8);
  // Each position is the sum of the widths to its left: 8 + 23 + 34 = 65 here, and 65 + 23 + 8 =
  // 96 for the next button.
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

  // The bar ends exactly at the bottom edge: 126 + 19 = 145, the form's height.
  EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 126, 466, 19));
  EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
  EXPECT_EQ(form->StatusText(), "");
}

TEST_F(WindowTest, FileDialogsShareTheirSettings) {
  // Two cancels, one for each dialog, so no command goes on to touch a file and both dialogs are
  // recorded as first set up.
  dialogs.fileAnswers = {std::nullopt, std::nullopt};
  Click(form->ToolButton1);
  Click(form->ToolButton5);
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  for (const test::ShownFileDialog& shown : dialogs.fileDialogs) {
    EXPECT_EQ(shown.filters, QStringList{"План переключений Люмагона-5 (*.l5s)"});
    EXPECT_EQ(shown.suffix, "l5s");
    // The dialog itself does not ask before an existing file is chosen as the target.
    EXPECT_FALSE(shown.confirmsOverwrite);
    EXPECT_EQ(shown.fileMode, QFileDialog::AnyFile) << "commands test for existence themselves";
    EXPECT_TRUE(shown.resizable);
    // No plan has been opened or saved yet, so there is no path to start from.
    EXPECT_EQ(shown.startFile, "");
  }
}

TEST_F(WindowTest, GrabShowsTheColoursWhereTheyBelong) {
  // The sample points follow from the layout: (5, 100) lies left of the path box and above the
  // status bar, x = 300 is right of the last button, which ends at 96 + 23 = 119, and y = 72 falls
  // inside the path box, which covers 64 to 82. Moving a control may mean moving a point.
  const QImage image = form->grab().toImage();
  ASSERT_EQ(image.size(), QSize(466, 145));
  EXPECT_EQ(QColor(image.pixel(5, 100)), QColor(50, 48, 99)) << "form";
  EXPECT_EQ(QColor(image.pixel(300, 15)), QColor(255, 255, 210)) << "toolbar";
  EXPECT_EQ(QColor(image.pixel(300, 136)), QColor(255, 255, 210)) << "status bar";
  EXPECT_EQ(QColor(image.pixel(300, 72)), QColor(Qt::white)) << "path box";
  EXPECT_NE(QColor(image.pixel(300, 0)), QColor(255, 255, 210)) << "line along the toolbar's top";
}

TEST(ImageList, HoldsThreePicturesAndTheirGreyedCopies) {
  TImageList images;
  ASSERT_EQ(images.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(images[i].size(), QSize(16, 16)) << i;
    EXPECT_TRUE(images[i].hasAlphaChannel()) << i;
  }
  // Pictures come in pairs: the even index holds the coloured one and the next index its grey
  // copy, so the loop visits 0, 2 and 4.
  for (int i = 0; i < 6; i += 2) {
    // Both are converted to the same 32-bit format, so alpha and colour can be compared pixel by
    // pixel.
    const QImage picture = images[i].toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage greyed = images[i + 1].toImage().convertToFormat(QImage::Format_ARGB32);
    bool coloured = false;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QRgb p = picture.pixel(x, y), g = greyed.pixel(x, y);
        EXPECT_EQ(qAlpha(p), qAlpha(g)) << "same mask at " << x << "," << y;
        EXPECT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g));
        // Fully transparent pixels are skipped, since colour stored there is never seen and would
        // prove nothing.
        if (qAlpha(p) && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) coloured = true;
      }
    }
    EXPECT_TRUE(coloured) << "picture " << i << " has colour";
  }
}

TEST(ProgramIcon, IsOpaqueIn16Colours) {
  const QImage icon = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // Each entry has alpha 0xFF, so a match proves both that the pixel is opaque and that its colour
  // is one of the sixteen.
  const QList<QRgb> vga = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                           0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                           0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_TRUE(vga.contains(icon.pixel(x, y))) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace l5
